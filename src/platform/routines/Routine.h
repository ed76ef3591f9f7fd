#pragma once

#include "Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace platform
{
class Component;
struct RoutineState;

// A timed routine: a member function returning Routine, started with Component::StartRoutine.
class Routine
{
  public:
    struct promise_type
    {
        RoutineState* state = nullptr;
        coroutine_handle<> continuation;

        Routine get_return_object()
        {
            return Routine(coroutine_handle<promise_type>::from_promise(*this));
        }
        suspend_always initial_suspend() noexcept
        {
            return {};
        }
        struct FinalAwaiter
        {
            bool await_ready() noexcept
            {
                return false;
            }
            coroutine_handle<> await_suspend(coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept
            {
            }
        };
        FinalAwaiter final_suspend() noexcept
        {
            return {};
        }
        void return_void()
        {
        }
        void unhandled_exception()
        {
            std::terminate();
        }
    };

    Routine() = default;
    explicit Routine(coroutine_handle<promise_type> handle) : m_handle(handle)
    {
    }
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        Reset();
    }

    bool Valid() const
    {
        return static_cast<bool>(m_handle);
    }

    // Awaiting a routine runs it as part of the awaiting one; it resumes the awaiter when it ends.
    struct Awaiter
    {
        coroutine_handle<promise_type> child;
        bool await_ready() noexcept
        {
            return !child || child.done();
        }
        template <class P> coroutine_handle<> await_suspend(coroutine_handle<P> parent) noexcept
        {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() noexcept
        {
        }
    };
    Awaiter operator co_await() & noexcept
    {
        return Awaiter{m_handle};
    }
    Awaiter operator co_await() && noexcept
    {
        return Awaiter{m_handle};
    }

  private:
    friend class RoutineScheduler;
    coroutine_handle<promise_type> Release()
    {
        return std::exchange(m_handle, {});
    }
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    coroutine_handle<promise_type> m_handle;
};

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle
{
    uint64_t id = 0;
    explicit operator bool() const
    {
        return id != 0;
    }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait
{
    None,
    Frame,
    ScaledSeconds,
    RealSeconds,
    PhysicsStep
};

namespace detail
{
void SuspendOn(RoutineState* state, coroutine_handle<> handle, RoutineWait wait, double seconds);
}

// Resumes on the next frame, after Update.
struct NextFrame
{
    bool await_ready() noexcept
    {
        return false;
    }
    template <class P> void await_suspend(coroutine_handle<P> h) noexcept
    {
        detail::SuspendOn(h.promise().state, h, RoutineWait::Frame, 0.0);
    }
    void await_resume() noexcept
    {
    }
};

// Resumes once this many seconds of scaled time have passed (never in the same frame).
struct WaitSeconds
{
    double seconds = 0.0;
    bool await_ready() noexcept
    {
        return false;
    }
    template <class P> void await_suspend(coroutine_handle<P> h) noexcept
    {
        detail::SuspendOn(h.promise().state, h, RoutineWait::ScaledSeconds, seconds);
    }
    void await_resume() noexcept
    {
    }
};

// Resumes once this many seconds of unscaled time have passed; ignores the time scale.
struct WaitRealSeconds
{
    double seconds = 0.0;
    bool await_ready() noexcept
    {
        return false;
    }
    template <class P> void await_suspend(coroutine_handle<P> h) noexcept
    {
        detail::SuspendOn(h.promise().state, h, RoutineWait::RealSeconds, seconds);
    }
    void await_resume() noexcept
    {
    }
};

// Resumes after the next physics step's contact callbacks.
struct NextPhysicsStep
{
    bool await_ready() noexcept
    {
        return false;
    }
    template <class P> void await_suspend(coroutine_handle<P> h) noexcept
    {
        detail::SuspendOn(h.promise().state, h, RoutineWait::PhysicsStep, 0.0);
    }
    void await_resume() noexcept
    {
    }
};
} // namespace platform
