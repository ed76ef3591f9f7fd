/*
 * Maps each screen identifier to a prefab path and offers static push, replace and pop calls, so
 * callers name a screen without knowing its path. A new screen needs an enum value, a path at the
 * same index and a name in the enum table.
 */
#pragma once

#include "Screen.h"

#include "platform/data/ComponentRegistry.h"

#include <array>
#include <string>

// The game's screens by identifier, on top of the screen stack.
class GameScreenManager
{
  public:
    // The values double as indices into ScreenDir, so they must stay contiguous from 0.
    enum class ScreenID : int
    {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5
    };

    // Order must follow ScreenID: GAME_OVER is 4 and picks the fifth entry. "NONE" only fills
    // index 0 and is not a prefab path.
    static inline const std::array<std::string, 6> ScreenDir = {"NONE",
                                                                "Prefabs/Screens/StartScreen",
                                                                "Prefabs/Screens/GameScreen",
                                                                "Prefabs/Screens/LevelCompleteScreen",
                                                                "Prefabs/Screens/GameOverScreen",
                                                                "Prefabs/Screens/LevelSelectScreen"};

    static VXUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    static VXUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    static void PopScreen();

  private:
    static const std::string& GetScreenDir(ScreenID screen);
};

// Pairs each identifier with its text name, so renaming an enumerator does not change the string.
PLATFORM_ENUM(GameScreenManager::ScreenID, {{"NONE", GameScreenManager::ScreenID::NONE},
                                            {"START_SCREEN", GameScreenManager::ScreenID::START_SCREEN},
                                            {"GAME_SCREEN", GameScreenManager::ScreenID::GAME_SCREEN},
                                            {"LEVEL_COMPLETE", GameScreenManager::ScreenID::LEVEL_COMPLETE},
                                            {"GAME_OVER", GameScreenManager::ScreenID::GAME_OVER},
                                            {"LEVEL_SELECT", GameScreenManager::ScreenID::LEVEL_SELECT}})
