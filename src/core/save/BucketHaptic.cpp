/*
 * Registers the haptics bucket's one value key in the key-to-bucket dictionary.
 */
#include "BucketHaptic.h"

namespace VXCore::SaveData
{
void BucketHaptic::AddKeys(KeyBucketDictionary& keyBucketDict)
{
    for (const char* key : {HAPTIC_ENABLED})
    {
        RegisterKey(keyBucketDict, key);
    }
}
} // namespace VXCore::SaveData
