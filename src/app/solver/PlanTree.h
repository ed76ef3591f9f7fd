#pragma once

#include "PlanRun.h"

#include "platform/data/Json.h"

#include <map>
#include <string>
#include <vector>

namespace pinflow
{
using platform::Json;

// Every pull plan of one level (each order of each non-empty subset of its pins) and what the runs showed. A plan
// whose run ended before a further pin would have been pulled decides all its extensions: they are counted with it
// and never played.
class PlanTree
{
  public:
    using Plan = std::vector<int>; // pin indices, in pull order

    PlanTree(std::string scene, const PlanResult& probe);

    const std::string& Scene() const
    {
        return m_scene;
    }
    const std::vector<std::string>& Pins() const
    {
        return m_pins;
    }
    std::vector<std::string> Names(const Plan& plan) const;
    // The plans to play first: each pin alone.
    std::vector<Plan> Roots() const;
    // Records a run; returns the extensions it leaves to play.
    std::vector<Plan> Record(const Plan& plan, const PlanResult& result);
    void RecordFailure(const Plan& plan, const std::string& failure);
    void AddProblem(const std::string& problem)
    {
        m_problems.push_back(problem);
    }

    // The level's report line; `problems` lists what makes it fail.
    Json Report(double seconds) const;
    bool HasProblems() const
    {
        return !Problems().empty();
    }
    std::vector<std::string> Problems() const;

    // Number of plans of `pins` pins: every order of every non-empty subset.
    static long PlanCount(int pins);

  private:
    struct Entry
    {
        PlanResult result;
        long decides = 0; // longer plans settled by this one's run
    };
    std::string PlanText(const Plan& plan) const;
    void CheckSolution(std::vector<std::string>& problems) const;
    void CheckOnlyWinningOrder(std::vector<std::string>& problems) const;

    std::string m_scene;
    std::vector<std::string> m_pins;
    std::vector<std::string> m_solution;
    float m_parSeconds = 0.0f;
    bool m_onlyWinningOrder = false;
    float m_frameSeconds;
    std::map<Plan, Entry> m_played;
    std::vector<std::string> m_problems;
};
} // namespace pinflow
