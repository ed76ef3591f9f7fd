/*
 * Registers the device bucket's one value key in the key-to-bucket dictionary.
 */
#include "BucketDevice.h"

namespace VXCore::SaveData
{
void BucketDevice::AddKeys(KeyBucketDictionary& keyBucketDict)
{
    for (const char* key : {VENDOR_ID})
    {
        RegisterKey(keyBucketDict, key);
    }
}
} // namespace VXCore::SaveData
