/*
 * Registers the flow layer's types from one macro list that is expanded twice, first at file scope
 * with the declaring macro and then inside RegisterGameFlowTypes with the calling macro. Because
 * both expansions read the same list, a type cannot be called without also being declared. The
 * function guards itself with a static flag, registers the layers it depends on, and only then
 * runs its own list. Adding a type therefore takes its header among the includes and one entry in
 * the list.
 */
#include "GameFlowTypes.h"

#include "game/flow/BackOpensSettings.h"
#include "game/flow/Chunk.h"
#include "game/flow/CoinFlight.h"
#include "game/flow/ConfettiBurst.h"
#include "game/flow/DeathCauseLabel.h"
#include "game/flow/GameFlowReporter.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameProgressManager.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Level.h"
#include "game/flow/LevelCell.h"
#include "game/flow/LevelNumberLabel.h"
#include "game/flow/LevelRewardDisplay.h"
#include "game/flow/LevelSelectScreen.h"
#include "game/flow/ParTimeJudge.h"
#include "game/flow/ResultScreen.h"
#include "game/flow/ScenarioDifficulty.h"
#include "game/flow/ScenarioManager.h"
#include "game/flow/Screen.h"
#include "game/flow/ScreenManager.h"
#include "game/flow/StarBadge.h"
#include "game/flow/WorldPause.h"
#include "kit/motion/KitMotionTypes.h"
#include "kit/progression/KitProgressionTypes.h"
#include "platform/data/ComponentRegistry.h"
#include "ui/UITypes.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define GAME_FLOW_TYPES(X)                                                                                             \
    X(BackOpensSettings)                                                                                               \
    X(VXGameplay::Chunk)                                                                                               \
    X(CoinFlight)                                                                                                      \
    X(ConfettiBurst)                                                                                                   \
    X(DeathCauseLabel)                                                                                                 \
    X(GameFlowReporter)                                                                                                \
    X(GameManager)                                                                                                     \
    X(GameOverScreen)                                                                                                  \
    X(GameProgressManager)                                                                                             \
    X(GameScreen)                                                                                                      \
    X(Level)                                                                                                           \
    X(LevelCell)                                                                                                       \
    X(LevelCompleteScreen)                                                                                             \
    X(LevelNumberLabel)                                                                                                \
    X(LevelRewardDisplay)                                                                                              \
    X(ResultScreen)                                                                                                    \
    X(LevelSelectScreen)                                                                                               \
    X(ParTimeJudge)                                                                                                    \
    X(VXGameplay::ScenarioDifficulty)                                                                                  \
    X(VXGameplay::ScenarioManager)                                                                                     \
    X(VXUserInterface::Screen)                                                                                         \
    X(VXUserInterface::ScreenManager)                                                                                  \
    X(StartScreen)                                                                                                     \
    X(StarBadge)                                                                                                       \
    X(WorldPause)

// Each X(...) entry becomes PLATFORM_DECLARE_REGISTRATION(...) for that type, starting with
// BackOpensSettings. This has to stand at file scope and ahead of the function below, whose calls
// rely on these declarations. The entries have no separators between them, so a macro passed to
// the list must end its own declaration or statement.
GAME_FLOW_TYPES(PLATFORM_DECLARE_REGISTRATION)

void RegisterGameFlowTypes()
{
    // Lives as long as the process and is never set back, so registration cannot be run a second
    // time. It is a plain bool, so first calls from several threads would have to be serialised by
    // the caller.
    static bool s_registered = false;
    // std::exchange stores true and hands back the old value: the first call gets false and goes
    // on, a second gets true and returns. The flag is set before the work starts, so a nested call
    // made during registration also returns at once instead of recursing.
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    VXUserInterface::RegisterUITypes();
    // The guard above also covers these calls, so each lower layer is asked to register at most
    // once from here.
    VXGameplay::RegisterKitMotionTypes();
    VXGameplay::RegisterKitProgressionTypes();
    // Entries run in list order, which is not base-first: GameOverScreen and LevelCompleteScreen
    // come before ResultScreen, the type they inherit. Do not read a dependency order into the
    // list.
    GAME_FLOW_TYPES(PLATFORM_CALL_REGISTRATION)
}
