#include "platform/scene/Delegate.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

TEST(Delegate, AConnectionUnsubscribesWhenItGoesAndMayOutliveTheDelegate)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Connection kept;
    {
        Delegate<> d;
        {
            Connection scoped = d.Connect(Bind(&a, &Listener::Hit));
            kept = d.Connect(Bind(&b, &Listener::Hit));
            d.Raise();
        }
        d.Raise();
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
        EXPECT_TRUE(kept.Connected());

        // Moving the delegate takes its connections along.
        Delegate<> moved = std::move(d);
        moved.Raise();
        EXPECT_EQ(log.back(), "b");
        kept.Disconnect();
        kept.Disconnect();
        EXPECT_TRUE(moved.Empty());
        kept = moved.Connect(Bind(&a, &Listener::Hit));
    }
    EXPECT_FALSE(kept.Connected()) << "its delegate is gone; disconnecting now must not touch it";
}

TEST(Delegate, AConnectionAndAnEqualPairEndTheirOwnSubscriptionsOnly)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Delegate<> d;
    d.Subscribe(Bind(&a, &Listener::Hit));
    Connection c = d.Connect(Bind(&a, &Listener::Hit));
    d.Unsubscribe(Bind(&a, &Listener::Hit)); // the last equal pair: the connection's
    EXPECT_EQ(d.Count(), 1u);
    c.Disconnect(); // already gone: the other subscription stays
    d.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

namespace
{
// A listener on a node; what it does when it hears the event is set per case.
class Hearer final : public Component
{
  public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> onHeard;
    void Heard()
    {
        log->push_back(GetNode().name);
        if (onHeard)
            onHeard();
    }
};

// Raises an event from its OnDestroy, as a pop-up announces it closed.
class Announcer final : public Component
{
  public:
    Delegate<>* event = nullptr;

  protected:
    void OnDestroy() override
    {
        event->Raise();
    }
};

class HeardByListen final : public Component
{
  public:
    std::vector<std::string>* log = nullptr;
    void Subscribe(Delegate<>& event)
    {
        Listen(event.Connect(Bind(this, &HeardByListen::Heard)));
    }
    void Heard()
    {
        log->push_back("heard");
    }
};
} // namespace

// A raise calls the list it began with: changes made by its handlers count from the next raise. A listener that is
// destroyed outright during the raise is skipped, as calling it would be unsafe; one only marked for destruction is
// alive until the frame ends and is still called.
TEST(Delegate, ChangesMadeDuringARaiseCountFromTheNextRaiseButTheDestroyedAreSkipped)
{
    struct Case
    {
        const char* name;
        // What the first listener does to the second while the event is raised.
        std::function<void(Delegate<>&, Hearer& second, Connection& secondConnection)> act;
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    const Case cases[] = {
        {"unsubscribed by an equal pair",
         [](Delegate<>& d, Hearer& second, Connection&) { d.Unsubscribe(Bind(&second, &Hearer::Heard)); },
         {"first", "second"},
         {"first"}},
        {"its connection ended",
         [](Delegate<>&, Hearer&, Connection& c) { c.Disconnect(); },
         {"first", "second"},
         {"first"}},
        {"marked for destruction",
         [](Delegate<>&, Hearer& second, Connection&) { Destroy(&second.GetNode()); },
         {"first", "second"},
         {"first"}},
        {"destroyed outright",
         [](Delegate<>&, Hearer& second, Connection&) { DestroyImmediate(&second.GetNode()); },
         {"first"},
         {"first"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::vector<std::string> log;
        Delegate<> d;
        Hearer& first = Node::Create("first")->AddComponent<Hearer>();
        Hearer& second = Node::Create("second")->AddComponent<Hearer>();
        first.log = second.log = &log;
        d.Subscribe(Bind(&first, &Hearer::Heard));
        Connection secondConnection = d.Connect(Bind(&second, &Hearer::Heard));
        bool acted = false;
        first.onHeard = [&] {
            if (!std::exchange(acted, true))
                c.act(d, second, secondConnection);
        };
        d.Raise();
        EXPECT_EQ(log, c.firstRaise);
        engine.Tick(1.0f / 64.0f);
        log.clear();
        d.Raise();
        EXPECT_EQ(log, c.secondRaise);
    }
}

// Listen keeps a component's connection until its destruction begins: an event a sibling raises from its own
// OnDestroy, later in the same destruction, no longer reaches it.
TEST(Delegate, AComponentHearsNothingOnceItsDestructionBegins)
{
    Engine engine;
    std::vector<std::string> log;
    Delegate<> d;
    Node* node = Node::Create("Pop-up");
    HeardByListen& listener = node->AddComponent<HeardByListen>();
    listener.log = &log;
    listener.Subscribe(d);
    node->AddComponent<Announcer>().event = &d;
    d.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"heard"}));
    DestroyImmediate(node);
    EXPECT_EQ(log, (std::vector<std::string>{"heard"}));
    EXPECT_TRUE(d.Empty());
}
