/*
 * Registers the two audio switches as keys owned by this bucket.
 */
#include "BucketAudio.h"

namespace VXCore::SaveData
{
void BucketAudio::AddKeys(KeyBucketDictionary& keyBucketDict)
{
    for (const char* key : {MUSIC_ENABLED, SFX_ENABLED})
    {
        RegisterKey(keyBucketDict, key);
    }
}
} // namespace VXCore::SaveData
