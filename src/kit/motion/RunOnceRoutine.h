#pragma once

#include "platform/routines/Routine.h"

#include <utility>

namespace VXGameplay
{
// A routine built by CoroutineUtils. It runs once: start it with StartRoutine(...) or await it;
// it cannot be rewound.
class RunOnceRoutine
{
  public:
    RunOnceRoutine() = default;
    explicit RunOnceRoutine(platform::Routine routine) : m_routine(std::move(routine))
    {
    }

    // False when the operation failed before a routine existed (its error is in the log).
    bool Valid() const
    {
        return m_routine.Valid();
    }

    // Routines cannot start over: logs the error "not supported" and returns false.
    bool Rewind();

    operator platform::Routine() &&
    {
        return std::move(m_routine);
    }
    platform::Routine::Awaiter operator co_await() && noexcept
    {
        return std::move(m_routine).operator co_await();
    }

  private:
    platform::Routine m_routine;
};
} // namespace VXGameplay
