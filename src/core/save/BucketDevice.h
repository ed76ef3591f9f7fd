/*
 * Defines the bucket holding the single value key vendor_id.
 */
#pragma once

#include "BucketBase.h"

namespace VXCore::SaveData
{
// The device-identity service's value.
class BucketDevice final : public BucketBase
{
  public:
    // Returned as the storage key, so no other bucket may share it.
    static constexpr const char* BUCKET_KEY = "BUCKET_DEVICE";

    static constexpr const char* VENDOR_ID = "vendor_id";

    void AddKeys(KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
} // namespace VXCore::SaveData
