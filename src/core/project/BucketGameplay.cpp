#include "BucketGameplay.h"

void BucketGameplay::AddKeys(VXCore::SaveData::KeyBucketDictionary& keyBucketDict)
{
    RegisterKey(keyBucketDict, SAMPLE_KEY);
}
