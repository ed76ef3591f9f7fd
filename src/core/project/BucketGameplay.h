#pragma once

#include "core/save/BucketBase.h"

// The game's own bucket: the level records (stars, hints used) and a placeholder key that nothing reads or writes.
class BucketGameplay final : public VXCore::SaveData::BucketBase
{
  public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";

    static constexpr const char* SAMPLE_KEY = "sample_ley";
    static constexpr const char* LEVEL_STARS = "level_stars";           // levels won within their par time
    static constexpr const char* LEVEL_FREE_HINTS = "level_free_hints"; // levels whose free hint is taken

    void AddKeys(VXCore::SaveData::KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
