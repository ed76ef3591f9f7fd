#pragma once

#include "core/save/BucketBase.h"

// The game's own bucket; it holds a single placeholder key that nothing reads or writes.
class BucketGameplay final : public VXCore::SaveData::BucketBase
{
  public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";

    static constexpr const char* SAMPLE_KEY = "sample_ley";

    void AddKeys(VXCore::SaveData::KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
