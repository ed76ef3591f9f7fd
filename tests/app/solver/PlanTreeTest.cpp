/*
 * Checks PlanTree, which takes the results of played plans, says which longer plans to play next
 * and reports on the level. A plan is a list of pin indices in tapping order. No level runs here:
 * a made-up probe gives the pins, the named solution and the par time, and made-up results are
 * recorded, each prefix before its extensions. The tests then read the plans returned by Record,
 * the report or the list of problems.
 */
#include "app/solver/PlanTree.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pinflow
{
namespace
{
using Plan = PlanTree::Plan;

// A par of 0 sets no limit: the named-solution test expects no problem from a win at 2 seconds
// with it.
PlanResult Probe(std::vector<std::string> pins, std::vector<std::string> solution, float par = 0.0f)
{
    PlanResult probe;
    probe.pins = std::move(pins);
    probe.solution = std::move(solution);
    probe.parSeconds = par;
    probe.playFrame = 100;
    return probe;
}

// A run that tapped its pins 60 frames apart from frame 102, and would have tapped one more after that unless
// `decided`.
PlanResult Played(size_t pins, Outcome outcome, bool decided, float seconds = 2.0f)
{
    PlanResult r;
    r.playFrame = 100;
    // Two pins give pulls at frames 102 and 162; the next pull is then 222, or -1 when the run was
    // decided before it.
    for (size_t i = 0; i < pins; ++i)
        r.pullFrames.push_back(102 + 60 * static_cast<int>(i));
    r.nextPullFrame = decided ? -1 : 102 + 60 * static_cast<int>(pins);
    r.outcome = outcome;
    r.seconds = seconds;
    return r;
}

// Looks for a part of a problem's text, so the tests do not depend on its full wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(PlanTree, CountsEveryOrderOfEveryNonEmptySubset)
{
    // The count sums the ordered choices of 1, 2, ... up to all pins: for 3 pins 3 + 6 + 6 = 15,
    // for 4 pins 4 + 12 + 24 + 24 = 64.
    const std::pair<int, long> cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 15}, {4, 64}, {5, 325}};
    for (auto [pins, plans] : cases)
    {
        SCOPED_TRACE(pins);
        EXPECT_EQ(PlanTree::PlanCount(pins), plans);
    }
}

TEST(PlanTree, APlanDecidedBeforeItsNextPinDecidesEveryExtension)
{
    // Indices follow the probe's list: A is 0, B is 1 and C is 2. The roots are the plans of a
    // single pin.
    PlanTree tree("Level", Probe({"A", "B", "C"}, {"B", "A"}));
    EXPECT_EQ(tree.Roots(), (std::vector<Plan>{{0}, {1}, {2}}));
    // A loses at once: its 4 extensions ([A, B], [A, C], [A, B, C], [A, C, B]) are never played.
    EXPECT_TRUE(tree.Record({0}, Played(1, Outcome::LOST, true)).empty());
    // B leaves the level open: each other pin may follow.
    EXPECT_EQ(tree.Record({1}, Played(1, Outcome::NONE, false)), (std::vector<Plan>{{1, 0}, {1, 2}}));
    EXPECT_TRUE(tree.Record({2}, Played(1, Outcome::LOST, true)).empty());
    // Won before a third tap, so [B, A, C] counts as won without being played.
    EXPECT_TRUE(tree.Record({1, 0}, Played(2, Outcome::WON, true)).empty());
    // Still open after B and C, so the only unused pin, A, follows.
    EXPECT_EQ(tree.Record({1, 2}, Played(2, Outcome::NONE, false)), (std::vector<Plan>{{1, 2, 0}}));
    // No pin is left to add, so nothing follows even though the run was not decided early.
    EXPECT_TRUE(tree.Record({1, 2, 0}, Played(3, Outcome::LOST, false)).empty());

    const Json report = tree.Report(1.0);
    // The three outcomes below add up to all the plans, 2 + 11 + 2 = 15, though only 6 were
    // played; that is why "unplayed" must be absent.
    EXPECT_EQ(report["plans"], 15);
    EXPECT_EQ(report["played"], 6);
    EXPECT_EQ(report["won"], 2);          // [B, A] and [B, A, C]
    EXPECT_EQ(report["lost"], 5 + 5 + 1); // A and C with their 4 extensions each, [B, C, A]
    EXPECT_EQ(report["noOutcome"], 2);    // [B] and [B, C]
    EXPECT_FALSE(report.contains("unplayed"));
    EXPECT_EQ(report["wins"][0]["plan"], (std::vector<std::string>{"B", "A"}));
    // The one plan this win settles besides itself is [B, A, C].
    EXPECT_EQ(report["wins"][0]["decides"], 1);
    EXPECT_TRUE(report["problems"].empty()) << report["problems"].dump();
}

TEST(PlanTree, AnExtensionThatDoesNotReplayItsPrefixIsReportedAsNotDeterministic)
{
    PlanTree tree("Level", Probe({"A", "B"}, {"A", "B"}));
    tree.Record({0}, Played(1, Outcome::NONE, false));
    PlanResult drifted = Played(2, Outcome::WON, true);
    // The run of [A] announced its next pull for frame 162, but here the second pull comes at 163.
    // One frame of drift must be enough to be reported.
    drifted.pullFrames[1] += 1;
    tree.Record({0, 1}, drifted);
    EXPECT_TRUE(Mentions(tree.Problems(), "not deterministic"));
}

// A single undecided result raises three problems at once: the full plan has no outcome, and the
// level has neither a winning nor a losing plan.
TEST(PlanTree, PullingEveryPinWithoutAnOutcomeIsAProblem)
{
    PlanTree tree("Level", Probe({"A"}, {"A"}));
    tree.Record({0}, Played(1, Outcome::NONE, false));
    EXPECT_TRUE(Mentions(tree.Problems(), "pulling every pin, [A], ends in neither outcome"));
    EXPECT_TRUE(Mentions(tree.Problems(), "no plan wins"));
    EXPECT_TRUE(Mentions(tree.Problems(), "no plan loses"));
}

// The recorded runs are the same in every case: [A] loses at once, [B] stays open and [B, A] wins
// after 2 seconds. Only the named solution and the par time change, so each problem comes from
// those.
TEST(PlanTree, TheNamedSolutionMustWinAsNamed)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> solution;
        float par;
        const char* problem; // nullptr: none
    };
    // The 2-second win fits a par of 5 but not one of 1.5. [A, B] has no run of its own, because
    // [A] has already lost.
    const Case cases[] = {
        {"wins", {"B", "A"}, 0.0f, nullptr},
        {"wins within par", {"B", "A"}, 5.0f, nullptr},
        {"over par", {"B", "A"}, 1.5f, "over the par time"},
        {"loses", {"A"}, 0.0f, "does not win (lost)"},
        {"decided by its prefix", {"A", "B"}, 0.0f, "is already lost after [A]"},
        {"not a pin", {"Z"}, 0.0f, "not a pin of the level"},
        {"none named", {}, 0.0f, "names no solution"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlanTree tree("Level", Probe({"A", "B"}, c.solution, c.par));
        tree.Record({0}, Played(1, Outcome::LOST, true));
        tree.Record({1}, Played(1, Outcome::NONE, false));
        tree.Record({1, 0}, Played(2, Outcome::WON, false, 2.0f));
        const std::vector<std::string> problems = tree.Problems();
        if (c.problem)
            EXPECT_TRUE(Mentions(problems, c.problem)) << Json(problems).dump();
        else
            EXPECT_TRUE(problems.empty()) << Json(problems).dump();
    }
}

// The same level is tried with [B, A] losing and winning, which shows that the promise alone
// raises no complaint and that a second win does. The report counts the winning plans in both
// cases.
TEST(PlanTree, ALevelThatPromisesOneWinningOrderFailsWhenAnotherWins)
{
    for (bool anotherWins : {false, true})
    {
        SCOPED_TRACE(anotherWins);
        PlanResult probe = Probe({"A", "B"}, {"A", "B"});
        probe.onlyWinningOrder = true;
        PlanTree tree("Level", probe);
        tree.Record({0}, Played(1, Outcome::NONE, false));
        tree.Record({1}, Played(1, Outcome::NONE, false));
        tree.Record({0, 1}, Played(2, Outcome::WON, true));
        tree.Record({1, 0}, Played(2, anotherWins ? Outcome::WON : Outcome::LOST, true));
        EXPECT_EQ(Mentions(tree.Problems(), "[B, A] wins too"), anotherWins);
        EXPECT_EQ(tree.Report(1.0)["winningPlans"], anotherWins ? 2 : 1);
    }
}

// Nothing is recorded here: the pin names in the probe are enough to raise the problem.
TEST(PlanTree, PinsWithTheSameNameCannotBeTappedApart)
{
    PlanTree tree("Level", Probe({"Pin", "Pin"}, {"Pin"}));
    EXPECT_TRUE(Mentions(tree.Problems(), "two pins are named \"Pin\""));
}
} // namespace
} // namespace pinflow
