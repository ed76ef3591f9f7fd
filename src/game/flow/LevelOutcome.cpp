/*
 * Turns a level's outcome into text, taking the cause's name from the registered enum table.
 */
#include "LevelOutcome.h"

const char* LevelOutcome::Name(DeathCause cause)
{
    // The null pointer carries just the enum's type, which picks the table.
    for (const auto& [name, value] : PlatformEnumEntries(static_cast<DeathCause*>(nullptr)))
        if (value == cause)
            return name.c_str();
    return "NONE";
}

std::string LevelOutcome::Describe() const
{
    switch (result)
    {
    case Result::COMPLETE:
        return "complete";
    case Result::FAILED:
        return std::string("failed (") + Name(cause) + ")";
    case Result::NONE:
        break;
    }
    return "none";
}
