#pragma once

#include "BucketBase.h"

#include "core/BaseBehaviour.h"

#include <memory>
#include <vector>

namespace VXCore::SaveData
{
// The project's bucket provider, placed beside the start-up component: the store asks it for the game's own buckets
// after creating the framework's.
class SaveDataInterface : public BaseBehaviour
{
  public:
    // Appends the project's buckets in the order they are to be created.
    virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;

    // Whether a project bucket may replace an earlier bucket that has the same storage key.
    virtual bool AllowsBucketReplacement() const
    {
        return false;
    }
};
} // namespace VXCore::SaveData
