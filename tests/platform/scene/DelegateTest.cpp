#include "platform/scene/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace
{
struct Listener
{
    std::vector<std::string>* log;
    std::string name;
    Delegate<>* owner = nullptr;
    void Hit()
    {
        log->push_back(name);
    }
    void HitAndLeave()
    {
        log->push_back(name);
        owner->Unsubscribe(Bind(this, &Listener::HitAndLeave));
    }
};
} // namespace

TEST(Delegate, PairsCompareByTargetAndMethodAndUnsubscribeRemovesLastEqual)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Delegate<> d;
    d.Subscribe(Bind(&a, &Listener::Hit));
    d.Subscribe(Bind(&b, &Listener::Hit));
    d.Subscribe(Bind(&a, &Listener::Hit));
    d.Unsubscribe(Bind(&a, &Listener::Hit));
    d.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    d.Unsubscribe(Bind(&b, &Listener::HitAndLeave)); // not subscribed: nothing happens
    EXPECT_EQ(d.Count(), 2u);
}

TEST(Delegate, RaiseUsesASnapshotSoListenersMayLeaveOrJoinMidRaise)
{
    std::vector<std::string> log;
    Delegate<> d;
    Listener a{&log, "a", &d};
    Listener b{&log, "b", &d};
    d.Subscribe(Bind(&a, &Listener::HitAndLeave));
    d.Subscribe(Bind(&b, &Listener::Hit));
    d.Subscribe(Callback<>::Lambda([&] { d.Subscribe(Bind(&b, &Listener::Hit)); }));
    d.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    d.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "b"}));
}

TEST(Delegate, ArgumentsArePassedToEveryListener)
{
    int sum = 0;
    Delegate<int> d;
    d.Subscribe(Callback<int>::Lambda([&](int v) { sum += v; }));
    d.Subscribe(Callback<int>::Lambda([&](int v) { sum += 10 * v; }));
    d.Raise(2);
    EXPECT_EQ(sum, 22);
}
