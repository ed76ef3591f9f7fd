#pragma once

#include "Routine.h"

#include "platform/scene/Object.h"

#include <memory>
#include <vector>

namespace platform
{
struct RoutineState
{
    uint64_t id = 0;
    const Component* owner = nullptr;
    coroutine_handle<> root;
    coroutine_handle<> resumePoint;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    int suspendFrame = 0;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

// Runs started routines; owned by the engine.
class RoutineScheduler
{
  public:
    ~RoutineScheduler();

    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;

    // Frame step 6: routines waiting a frame or for a wait that has run out.
    void ResumeFrameWaits();
    // Frame step 3, after each physics step.
    void ResumePhysicsWaits();

    size_t Count() const
    {
        return m_states.size();
    }

  private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> m_states;
    uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
};
} // namespace platform
