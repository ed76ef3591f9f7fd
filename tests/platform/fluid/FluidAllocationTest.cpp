// Its own test program: it replaces the global allocation functions to count what a step allocates.

#include "FluidTestWorld.h"

#include "platform/scene/Delegate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// True only around the calls under test, so allocations made by the setup and by gtest itself stay
// out of the count.
std::atomic<bool> s_counting{false};
std::atomic<long> s_allocations{0};
} // namespace

// Array new is counted as well, since the default operator new[] calls this function. A size of
// zero asks malloc for one byte: malloc(0) may return null, which would be taken here for a
// failure and throw.
void* operator new(std::size_t size)
{
    if (s_counting.load(std::memory_order_relaxed))
    {
        s_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept
{
    std::free(p);
}

// The compiler may pick this sized form, so it is replaced too: the memory came from malloc and
// has to go back through free.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(FluidSimulation, AWarmedUpStepAllocatesNothing)
{
    testing_support::FluidTestWorld w;
    w.ClosedBox(3.0f, 3.0f);
    w.Block(0.05f, 0.05f, 1.5f, 2.0f);
    w.DynamicBox(2.2f, 2.4f, 0.15f, 2.0f, 20);
    w.Wall(2.5f, 0.3f, 0.2f, 0.2f, 30, true);
    // Warm-up: whatever the solver allocates while the block collapses and settles is not counted.
    w.Step(240);
    long worst = 0;
    for (int i = 0; i < 60; ++i)
    {
        s_allocations = 0;
        s_counting = true;
        w.fluid.Step(testing_support::FluidTestWorld::STEP, &w.world);
        s_counting = false;
        worst = std::max(worst, s_allocations.load());
        // The rigid bodies advance outside the counted window, so only the fluid's own step is
        // measured.
        w.world.Step(testing_support::FluidTestWorld::STEP, 8, 3);
    }
    EXPECT_EQ(worst, 0);
}

namespace
{
struct Counter
{
    int hits = 0;
    void Hit(int value)
    {
        hits += value;
    }
};

int s_functionHits = 0;
void CountHit(int value)
{
    s_functionHits += value;
}
} // namespace

// The fluid solver raises its contact report every step: a raise calls the list it holds and copies nothing.
TEST(Delegate, RaisingAllocatesNothing)
{
    Counter counter;
    int lambdaHits = 0;
    platform::Delegate<int> d;
    d.Subscribe(platform::Bind(&counter, &Counter::Hit));
    d.Subscribe(platform::Callback<int>::Function(&CountHit));
    d.Subscribe(platform::Callback<int>::Lambda([&lambdaHits](int value) { lambdaHits += value; }));
    platform::Connection connection = d.Connect(platform::Bind(&counter, &Counter::Hit));
    s_allocations = 0;
    s_counting = true;
    for (int i = 0; i < 100; ++i)
        d.Raise(1);
    s_counting = false;
    EXPECT_EQ(s_allocations.load(), 0);
    // Hit is bound twice, through Subscribe and through Connect, so 100 raises of 1 add up to 200.
    EXPECT_EQ(counter.hits, 200);
    EXPECT_EQ(s_functionHits, 100);
    EXPECT_EQ(lambdaHits, 100);
}
