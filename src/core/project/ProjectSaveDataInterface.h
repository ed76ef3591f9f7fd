#pragma once

#include "core/save/SaveDataInterface.h"

// Supplies the game's buckets to the save store.
class ProjectSaveDataInterface final : public VXCore::SaveData::SaveDataInterface
{
  public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<VXCore::SaveData::BucketBase>>& bucketsToAdd) override;
};
