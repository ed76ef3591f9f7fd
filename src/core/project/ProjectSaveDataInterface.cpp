/*
 * Appends the project's two buckets to the caller's list, which owns them from then on; buckets
 * already in it are kept.
 */
#include "ProjectSaveDataInterface.h"

#include "BucketGameplay.h"
#include "BucketGameplaySubmodule.h"

#include "platform/data/ComponentRegistry.h"

void ProjectSaveDataInterface::CreateProjectBuckets(
    std::vector<std::unique_ptr<VXCore::SaveData::BucketBase>>& bucketsToAdd)
{
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}

PLATFORM_COMPONENT(ProjectSaveDataInterface)
