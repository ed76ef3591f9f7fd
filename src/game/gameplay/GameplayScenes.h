#pragma once

#include <string>

// The scene names the actors' rules look at.
struct GameplayScenes
{
    static inline const std::string MAIN_SCENE = "MainScene";

    // Whether the active scene is the game's main scene; level chunks tried on their own are not.
    static bool InMainScene();
};
