/*
 * Names the audio bucket's storage entry and its two value keys; both switches are saved together
 * in that one entry.
 */
#pragma once

#include "BucketBase.h"

namespace VXCore::SaveData
{
// The music and sound-effect switches.
class BucketAudio final : public BucketBase
{
  public:
    static constexpr const char* BUCKET_KEY = "Audio";

    static constexpr const char* MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr const char* SFX_ENABLED = "SFX_ENABLED";

    void AddKeys(KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
} // namespace VXCore::SaveData
