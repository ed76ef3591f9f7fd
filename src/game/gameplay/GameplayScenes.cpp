/*
 * Compares the active scene's name with MAIN_SCENE; a missing engine or scene gives false.
 */
#include "GameplayScenes.h"

#include "platform/scene/Engine.h"

bool GameplayScenes::InMainScene()
{
    platform::Engine* engine = platform::Engine::TryInstance();
    if (!engine)
        return false;
    const platform::Scene* active = engine->ActiveScene();
    return active && active->Name() == MAIN_SCENE;
}
