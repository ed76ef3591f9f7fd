/*
 * Sets up a small running game for the flow tests and gives them the means to step and inspect it.
 * SetUp clears the static state, points the resources at the test assets and hands the save store
 * to the core; a test then calls StartGameManager and moves time on with Frames. Much of the state
 * is static and outlives a test, so SetUp and TearDown both reset it.
 */
#pragma once

#include "core/Vovirare.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "game/flow/Chunks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameProgressManager.h"
#include "game/flow/ScenarioManager.h"
#include "game/flow/ScreenManager.h"
#include "kit/progression/SimpleBank.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An engine with a save store in memory, the flow test assets and a root canvas: what the main scene gives the
// game loop, without the start-up component.
class FlowTestScene : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetSingletons();
        VXGameplay::Chunks::RestoreShipped();
        // The flow test assets hold three levels.
        VXGameplay::Chunks::SimpleLevels = {"Final01", "Final02", "Final03"};
        ASSERT_TRUE(platform::Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/flow/assets"));
        // The store sets up its buckets before the core is given access to it.
        m_saves.Initialise(&m_project);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(&m_saves);
        m_canvasNode = platform::Node::Create("Canvas");
        m_canvasNode->AddComponent<platform::RectTransform>();
        m_canvas = &m_canvasNode->AddComponent<platform::Canvas>();
        m_canvasNode->AddComponent<platform::CanvasScaler>();
    }

    void TearDown() override
    {
        // The core is global while m_saves dies with this fixture, so the pointer is taken back
        // first.
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
        ResetSingletons();
    }

    static void ResetSingletons()
    {
        GameManager::ResetStaticState();
        VXUserInterface::ScreenManager::ResetStaticState();
        VXGameplay::ScenarioManager::ResetStaticState();
        GameProgressManager::ResetStaticState();
        VXGameplay::SimpleBank::ResetStaticState();
        platform::Input::Reset();
    }

    // The scenario loader as the main scene configures it, then the game manager, whose creation starts the game.
    GameManager& StartGameManager()
    {
        platform::Node* loader = platform::Node::Create("ScenarioManager");
        auto& scenario = loader->AddComponent<VXGameplay::ScenarioManager>();
        scenario.m_loader = VXGameplay::ScenarioManager::Loader::LOAD_SIMPLE;
        scenario.m_loopedLevelbuffer = 2;
        platform::Node* node = platform::Node::Create("GameManager");
        // Kept inactive while the component is added and given its canvas: activating the node
        // starts the game, so the canvas has to be set by then.
        node->SetActive(false);
        auto& manager = node->AddComponent<GameManager>();
        manager.m_canvas = m_canvas;
        node->SetActive(true);
        return manager;
    }

    // Each tick is a fixed 1/60 s, so 60 frames make one second of game time whatever the
    // machine's speed.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_engine.Tick(1.0f / 60.0f);
    }

    static std::string TopScreenName()
    {
        VXUserInterface::Screen* top = VXUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        return top ? top->GetNode().name : "none";
    }

    // Counts scenes named "Final..." and "Template" as levels, in the engine's order; rfind with
    // position 0 is a starts-with test.
    std::vector<std::string> LevelScenes() const
    {
        std::vector<std::string> names;
        for (platform::Scene* s : m_engine.LoadedScenes())
            if (s->Name().rfind("Final", 0) == 0 || s->Name() == "Template")
                names.push_back(s->Name());
        return names;
    }

    // Declared ahead of m_saves, whose initialiser uses it.
    platform::PreferenceStore m_preferences;
    ProjectSaveDataInterface m_project;
    VXCore::SaveData::SaveDataManager m_saves{m_preferences};
    platform::Engine m_engine;
    platform::Node* m_canvasNode = nullptr;
    platform::Canvas* m_canvas = nullptr;
};
