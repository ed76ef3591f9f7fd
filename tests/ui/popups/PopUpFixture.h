/*
 * Provides the scene in which pop-up tests run and an audio double that records requested sounds.
 * SetUp prepares the shared services and then activates one bootstrap node that holds the
 * framework's components; TearDown puts the services back, since they outlive a single test. Input
 * helpers queue an event and tick the engine, so each press or release is handled in a frame of
 * its own.
 */
#pragma once

#include "core/Bootstrap.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "platform/data/Resources.h"
#include "platform/haptics/HapticService.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/popups/CoreUIInterface.h"
#include "ui/popups/PopUpAudio.h"
#include "ui/popups/PopUpBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace popup_test
{
// Stands in for the audio manager: keeps the two switches and notes every sound asked for.
class RecordingAudio final : public VXCore::UI::PopUpAudio
{
  public:
    std::vector<std::string> played;
    bool sfxEnabled = true;
    bool musicEnabled = true;

    void PlaySFX(Sound sound) override
    {
        // Anything other than ButtonPositive is noted as ButtonNegative, so a new Sound value
        // needs its own name here before a test can tell it apart.
        played.push_back(sound == Sound::ButtonPositive ? "ButtonPositive" : "ButtonNegative");
    }
    bool SFXEnabled() const override
    {
        return sfxEnabled;
    }
    void SetSFXEnabled(bool enabled) override
    {
        sfxEnabled = enabled;
    }
    bool MusicEnabled() const override
    {
        return musicEnabled;
    }
    void SetMusicEnabled(bool enabled) override
    {
        musicEnabled = enabled;
    }
};

// An engine with the framework started (store, haptics, the information pop-up's template) and the game's
// pop-up templates, on a 540 x 960 screen.
class PopUpScene : public testing::Test
{
  protected:
    // A power of two is exact in binary floating point, so frames add up without rounding: 16
    // frames are exactly 0.25 s.
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override
    {
        platform::Screen::width = 540;
        platform::Screen::height = 960;
        // Preferences go to this test's own temporary directory, so saved values do not reach the
        // user's real store.
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        // A fixed memory size keeps haptics from depending on the machine that runs the tests.
        // TearDown lifts the override.
        platform::HapticService::Instance().SetSystemMemoryOverride(4096);
        VXCore::UI::PopUpAudio::Install(&m_audio);

        platform::Node* node = platform::Node::Create("Bootstrap");
        // The node stays inactive until every component is added and the template path is set, so
        // that nothing starts with a half-filled setup.
        node->SetActive(false);
        node->AddComponent<VXCore::Bootstrap>();
        node->AddComponent<ProjectSaveDataInterface>();
        node->AddComponent<VXCore::UI::CoreUIInterface>().m_popUpInfo.path = "Prefabs/Popups/PopUpInfo";
        node->SetActive(true);
    }

    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it must be cleared before
        // the fixture is destroyed.
        VXCore::UI::PopUpAudio::Install(nullptr);
        platform::HapticService::Instance().SetSystemMemoryOverride(std::nullopt);
        platform::HapticService::Instance().ClearPulses();
        platform::PreferenceStore::Instance().DeleteAll();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_engine.Tick(FRAME);
        }
    }

    // Presses and releases the pointer over the centre of the top-most UI element of that name.
    void Tap(const std::string& name)
    {
        // Looked up at the moment of the tap, so the element must be on screen by then. A failed
        // assertion leaves this helper but not the calling test.
        const auto centre = platform::UIEventSystem::Get().ResolveTarget(name);
        ASSERT_TRUE(centre.has_value()) << name << " is not shown";
        platform::Input::QueuePointer(platform::Input::PointerAction::Press, *centre);
        // Press and release get a tick each, so a tap moves time on by two frames. Tests that
        // count frames have to include them.
        Tick();
        platform::Input::QueuePointer(platform::Input::PointerAction::Release, *centre);
        Tick();
    }

    void PressBackButton()
    {
        // Key down and key up also take a frame each, two in all.
        platform::Input::QueueKey(platform::KeyCode::Escape, true);
        Tick();
        platform::Input::QueueKey(platform::KeyCode::Escape, false);
        Tick();
    }

    // Members are destroyed in reverse order, so the engine and its nodes go first, while the
    // audio double and the directory still exist. Keep the engine last.
    ScopedTempDirectory m_dir;
    RecordingAudio m_audio;
    platform::Engine m_engine;
};
} // namespace popup_test
