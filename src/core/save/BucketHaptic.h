/*
 * Defines the bucket holding the single value key haptic_enabled.
 */
#pragma once

#include "BucketBase.h"

namespace VXCore::SaveData
{
// The haptics switch.
class BucketHaptic final : public BucketBase
{
  public:
    // Returned as the storage key, so no other bucket may share it.
    static constexpr const char* BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";

    static constexpr const char* HAPTIC_ENABLED = "haptic_enabled";

    void AddKeys(KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
} // namespace VXCore::SaveData
