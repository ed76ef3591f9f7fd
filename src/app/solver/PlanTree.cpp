/*
 * Grows the tree of pull orders from single pins and judges the level by what the runs showed.
 * Pins and solution come from a probe run; Roots() gives the first plans, and Record() stores a
 * result and returns the longer plans it leaves open, so a plan is recorded before its extensions
 * are known. Problems() adds checks over all stored runs to the problems collected on the way, and
 * Report() turns both into counts and lists.
 */
#include "PlanTree.h"

#include <algorithm>

#include <cmath>
#include <set>

namespace pinflow
{
PlanTree::PlanTree(std::string scene, const PlanResult& probe)
    : m_scene(std::move(scene)), m_pins(probe.pins), m_solution(probe.solution), m_parSeconds(probe.parSeconds),
      m_onlyWinningOrder(probe.onlyWinningOrder), m_frameSeconds(probe.frameSeconds)
{
    std::set<std::string> seen;
    // A repeated name keeps its place in m_pins, because plans use indices; each repeat adds one
    // problem.
    for (const std::string& pin : m_pins)
        if (!seen.insert(pin).second)
            m_problems.push_back("two pins are named \"" + pin + "\"; a tap by name cannot tell them apart");
}

long PlanTree::PlanCount(int pins)
{
    // Orders of k of n pins: n! / (n - k)!, summed over k = 1..n.
    long total = 0;
    long orders = 1;
    // For 3 pins, orders goes 3, 6, 6 and the total is 15. With no pins the loop does not run and
    // the count is 0.
    for (int k = 1; k <= pins; ++k)
    {
        orders *= pins - k + 1;
        total += orders;
    }
    return total;
}

std::vector<std::string> PlanTree::Names(const Plan& plan) const
{
    std::vector<std::string> names;
    for (int pin : plan)
        names.push_back(m_pins[static_cast<size_t>(pin)]);
    return names;
}

std::string PlanTree::PlanText(const Plan& plan) const
{
    std::string text;
    for (const std::string& name : Names(plan))
        text += (text.empty() ? "" : ", ") + name;
    return "[" + text + "]";
}

std::vector<PlanTree::Plan> PlanTree::Roots() const
{
    std::vector<Plan> roots;
    for (int pin = 0; pin < static_cast<int>(m_pins.size()); ++pin)
        roots.push_back({pin});
    return roots;
}

std::vector<PlanTree::Plan> PlanTree::Record(const Plan& plan, const PlanResult& result)
{
    for (const std::string& problem : result.problems)
        m_problems.push_back("plan " + PlanText(plan) + ": " + problem);
    // A plan replays its prefix from the start, so it must tap the same pins at the same frames.
    if (plan.size() > 1 && result.problems.empty())
    {
        const Plan prefix(plan.begin(), plan.end() - 1);
        if (auto it = m_played.find(prefix); it != m_played.end())
        {
            // If the prefix tapped at frame 100 and would have tapped next at 250, this run must
            // show exactly 100 and 250. The start of play has to match as well.
            std::vector<int> expected = it->second.result.pullFrames;
            expected.push_back(it->second.result.nextPullFrame);
            if (result.pullFrames != expected || result.playFrame != it->second.result.playFrame)
                m_problems.push_back("plan " + PlanText(plan) + " did not replay " + PlanText(prefix) +
                                     " frame for frame: the run is not deterministic");
        }
    }
    Entry& entry = m_played[plan];
    entry.result = result;
    const int left = static_cast<int>(m_pins.size() - plan.size());
    std::vector<Plan> next;
    // A full plan has nothing to add. A run with problems neither opens nor settles longer plans,
    // so these end up under "unplayed" in the report.
    if (left == 0 || !result.problems.empty())
        return next;
    // No further pin could have been tapped, so longer plans would run just like this one. With 3
    // pins and 1 pulled, 2 are left and PlanCount(2) = 4 plans are settled.
    if (result.nextPullFrame < 0)
    {
        entry.decides = PlanCount(left);
        return next;
    }
    // With pins 0, 1 and 2, the plan {1} leaves {1, 0} and {1, 2}.
    for (int pin = 0; pin < static_cast<int>(m_pins.size()); ++pin)
        if (std::find(plan.begin(), plan.end(), pin) == plan.end())
        {
            Plan longer = plan;
            longer.push_back(pin);
            next.push_back(longer);
        }
    return next;
}

// No entry is stored, so the plan and its extensions count as unplayed.
void PlanTree::RecordFailure(const Plan& plan, const std::string& failure)
{
    m_problems.push_back("plan " + PlanText(plan) + ": " + failure);
}

void PlanTree::CheckSolution(std::vector<std::string>& problems) const
{
    if (m_solution.empty())
    {
        problems.push_back("the level names no solution (Level.m_solution)");
        return;
    }
    Plan solution;
    // Runs are keyed by pin index, so the names are translated first; an unknown name ends the
    // check.
    for (const std::string& name : m_solution)
    {
        auto it = std::find(m_pins.begin(), m_pins.end(), name);
        if (it == m_pins.end())
        {
            problems.push_back("the solution names \"" + name + "\", which is not a pin of the level");
            return;
        }
        solution.push_back(static_cast<int>(it - m_pins.begin()));
    }
    // Prefixes are checked shortest first, since a run that ends early keeps its extensions from
    // being played. For a solution of a, b, c that is over after a, this reports the early end at
    // [a] instead of a missing run.
    for (size_t k = 1; k <= solution.size(); ++k)
    {
        const Plan prefix(solution.begin(), solution.begin() + static_cast<long>(k));
        auto it = m_played.find(prefix);
        if (it == m_played.end())
        {
            problems.push_back("the solution " + PlanText(solution) + " was not played");
            return;
        }
        const PlanResult& r = it->second.result;
        if (k < solution.size() && r.nextPullFrame < 0)
        {
            problems.push_back("the solution " + PlanText(solution) + " is already " + OutcomeName(r.outcome) +
                               " after " + PlanText(prefix));
            return;
        }
        if (k == solution.size() && r.outcome != Outcome::WON)
        {
            problems.push_back("the solution " + PlanText(solution) + " does not win (" + OutcomeName(r.outcome) + ")");
            return;
        }
        // A par time of 0 means there is none to check.
        if (k == solution.size() && m_parSeconds > 0.0f && r.seconds > m_parSeconds)
            problems.push_back("the solution wins in " + std::to_string(r.seconds) + " s, over the par time of " +
                               std::to_string(m_parSeconds) + " s");
    }
}

void PlanTree::CheckOnlyWinningOrder(std::vector<std::string>& problems) const
{
    // The whole order has to match, so a win by just the first pins of the solution is reported
    // too. Extensions settled by a win are not listed one by one.
    for (const auto& [plan, entry] : m_played)
        if (entry.result.outcome == Outcome::WON && Names(plan) != m_solution)
            problems.push_back(
                "the plan " + PlanText(plan) +
                " wins too, but the level promises that only its solution wins (Level.m_onlyWinningOrder)");
}

std::vector<std::string> PlanTree::Problems() const
{
    std::vector<std::string> problems = m_problems;
    if (m_pins.empty())
        problems.push_back("the level has no pins");
    bool won = false, lost = false;
    for (const auto& [plan, entry] : m_played)
    {
        won = won || entry.result.outcome == Outcome::WON;
        lost = lost || entry.result.outcome == Outcome::LOST;
        // Only a full plan has to end the level, as a shorter one may still need another pin. Runs
        // with problems were already reported by Record().
        if (entry.result.outcome == Outcome::NONE && plan.size() == m_pins.size() && entry.result.problems.empty())
            problems.push_back("pulling every pin, " + PlanText(plan) + ", ends in neither outcome");
    }
    if (!won)
        problems.push_back("no plan wins the level");
    if (!lost)
        problems.push_back("no plan loses the level");
    if (!m_pins.empty())
        CheckSolution(problems);
    if (m_onlyWinningOrder)
        CheckOnlyWinningOrder(problems);
    return problems;
}

namespace
{
double Rounded(double seconds)
{
    // 3.14159 becomes 314.159, then 314, then 3.14.
    return std::round(seconds * 100.0) / 100.0;
}
} // namespace

Json PlanTree::Report(double seconds) const
{
    Json wins = Json::array(), losses = Json::array(), none = Json::array();
    long won = 0, lost = 0, neither = 0;
    const Entry* solution = nullptr;
    // The map sorts plans by their indices, {0}, {0, 1}, {1}, so the lists do not depend on the
    // order in which runs were recorded.
    for (const auto& [plan, entry] : m_played)
    {
        const PlanResult& r = entry.result;
        Json line = {{"plan", Names(plan)}};
        if (r.outcome != Outcome::NONE)
            line["seconds"] = Rounded(r.seconds);
        if (entry.decides > 0)
            line["decides"] = entry.decides;
        if (r.outcome == Outcome::WON)
        {
            // When each pin went, in seconds of play: a player's timeline for the win.
            Json pulls = Json::array();
            for (int frame : r.pullFrames)
                pulls.push_back(Rounded((frame - r.playFrame) * m_frameSeconds));
            line["pulls"] = pulls;
            wins.push_back(line);
            // A win that settles 4 longer plans counts as 5.
            won += 1 + entry.decides;
        }
        else if (r.outcome == Outcome::LOST)
        {
            line["cause"] = r.cause.empty() ? "unknown" : r.cause;
            losses.push_back(line);
            lost += 1 + entry.decides;
        }
        else
        {
            none.push_back(line);
            neither += 1;
        }
        if (Names(plan) == m_solution)
            solution = &entry;
    }
    const long plans = PlanCount(static_cast<int>(m_pins.size()));
    Json report = {{"level", m_scene}, {"pins", m_pins}, {"plans", plans},      {"played", m_played.size()},
                   {"won", won},       {"lost", lost},   {"noOutcome", neither}};
    // With 15 plans, 10 won, 4 lost and none without outcome, 1 is unplayed.
    if (plans > won + lost + neither)
        report["unplayed"] = plans - won - lost - neither;
    report["solution"] = m_solution;
    report["onlyWinningOrder"] = m_onlyWinningOrder;
    report["winningPlans"] = wins.size();
    if (solution && solution->result.outcome == Outcome::WON)
        report["solutionSeconds"] = Rounded(solution->result.seconds);
    if (m_parSeconds > 0.0f)
        report["par"] = m_parSeconds;
    report["seconds"] = Rounded(seconds);
    report["wins"] = wins;
    report["losses"] = losses;
    report["noOutcomePlans"] = none;
    report["problems"] = Problems();
    return report;
}
} // namespace pinflow
