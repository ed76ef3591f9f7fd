#pragma once

#include "platform/data/ComponentRegistry.h"

#include <cstdint>
#include <string>

// How the friendly character died; kept with a lost level's outcome so the game-over screen and the tools can say it.
enum class DeathCause : std::int32_t
{
    NONE = 0,
    BURNED = 1,   // lava at the body
    DROWNED = 2,  // a second of fluid at the head
    CAUGHT = 3,   // an enemy walked up to him
    SPIKED = 4,   // a spike trap, touched or just above the head
    BLOWN_UP = 5, // a bomb touching him, or a blast throwing him
};
PLATFORM_ENUM(DeathCause, {{"NONE", DeathCause::NONE},
                           {"BURNED", DeathCause::BURNED},
                           {"DROWNED", DeathCause::DROWNED},
                           {"CAUGHT", DeathCause::CAUGHT},
                           {"SPIKED", DeathCause::SPIKED},
                           {"BLOWN_UP", DeathCause::BLOWN_UP}})

// What one level instance ended in. The first sequence that starts in a level decides it; it is cleared when the
// next level instance (the next level, or the same one rebuilt) is requested.
struct LevelOutcome
{
    enum class Result : std::int32_t
    {
        NONE = 0,     // still being played
        COMPLETE = 1, // the level-complete sequence runs or ran
        FAILED = 2,   // the failure sequence runs or ran
    };

    Result result = Result::NONE;
    DeathCause cause = DeathCause::NONE; // set only when FAILED

    bool Decided() const
    {
        return result != Result::NONE;
    }
    bool operator==(const LevelOutcome&) const = default;

    // "BURNED" and so on, for log lines and tools.
    static const char* Name(DeathCause cause);
    // "complete", "failed (DROWNED)" or "none".
    std::string Describe() const;
};
