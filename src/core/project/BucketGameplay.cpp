/*
 * Claims the game bucket's three keys by registering each through RegisterKey.
 */
#include "BucketGameplay.h"

void BucketGameplay::AddKeys(VXCore::SaveData::KeyBucketDictionary& keyBucketDict)
{
    RegisterKey(keyBucketDict, SAMPLE_KEY);
    RegisterKey(keyBucketDict, LEVEL_STARS);
    RegisterKey(keyBucketDict, LEVEL_FREE_HINTS);
}
