#pragma once

#include "core/RoutineHost.h"
#include "game/flow/Chunks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameProgressManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>

// The shipped game from its main scene, saves in a fresh folder, heard nowhere, on a 540 x 960 screen; played
// through its own input as a replay taps.
class ShippedGame : public testing::Test
{
  protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override
    {
        ASSERT_TRUE(platform::Resources::SetRoot(PINFLOW_ASSETS_DIR));
        platform::AudioSystem::PreferBackEnds("null");
        platform::Screen::width = 540;
        platform::Screen::height = 960;
        platform::Input::Reset();
        platform::PreferenceStore::Instance().Open(m_saves.Path());
        m_engine = std::make_unique<platform::Engine>();
        platform::SceneManager::LoadScene("MainScene");
        Tick(5);
    }

    void TearDown() override
    {
        m_engine.reset();
        platform::PreferenceStore::Instance().DeleteAll();
        platform::Input::Reset();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_engine->Tick(DT);
    }

    // Presses and releases on a UI element or a pin, by name, as a replay's tap does.
    void Tap(const std::string& target)
    {
        const std::optional<platform::Vector2> at = platform::Replay::ResolveTarget(target);
        ASSERT_TRUE(at.has_value()) << target << " is not shown";
        platform::Input::QueuePointer(platform::Input::PointerAction::Press, *at);
        Tick();
        platform::Input::QueuePointer(platform::Input::PointerAction::Release, *at);
        Tick();
    }

    // Builds another level behind the start screen, as if the save stood at it.
    void GoToLevel(int level)
    {
        GameProgressManager::Instance()->OverrideLevel(level);
        GameManager::Instance()->CleanScenario();
        Tick(5);
    }

    // The same for a level by its scene, wherever the shipped list holds it.
    void GoToLevel(const std::string& scene)
    {
        const auto& levels = VXGameplay::Chunks::SimpleLevels;
        const auto at = std::find(levels.begin(), levels.end(), scene);
        ASSERT_NE(at, levels.end()) << scene << " is not in the level list";
        GoToLevel(static_cast<int>(at - levels.begin()));
    }

    ScopedTempDirectory m_saves;
    std::unique_ptr<platform::Engine> m_engine;
};
