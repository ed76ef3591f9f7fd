#pragma once

#include "core/CoreAccess.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"

#include <gtest/gtest.h>

#include <memory>

// A save store over a preference store in a temporary data directory. Restart() drops everything in memory, as a
// killed process would, and starts again from what is on disk.
class SaveStoreFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Start();
    }

    void Start()
    {
        m_preferences = std::make_unique<platform::PreferenceStore>(m_dir.Path());
        m_manager = std::make_unique<VXCore::SaveData::SaveDataManager>(*m_preferences);
        m_manager->Initialise(&m_project);
        m_core = std::make_unique<VXCore::CoreAccess>(m_manager.get());
    }

    void Restart()
    {
        m_core.reset();
        m_manager.reset();
        m_preferences.reset();
        Start();
    }

    // Writes entries straight into the preference file, as an earlier version or damage would have left them.
    template <typename Edit> void EditPreferencesOnDisk(Edit edit)
    {
        platform::PreferenceStore onDisk(m_dir.Path());
        edit(onDisk);
        ASSERT_TRUE(onDisk.Save());
    }

    ScopedTempDirectory m_dir;
    ProjectSaveDataInterface m_project;
    std::unique_ptr<platform::PreferenceStore> m_preferences;
    std::unique_ptr<VXCore::SaveData::SaveDataManager> m_manager;
    std::unique_ptr<VXCore::CoreAccess> m_core;
};
