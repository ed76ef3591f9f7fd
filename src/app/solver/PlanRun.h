#pragma once

#include "OutcomeWatch.h"

#include "app/CommandLine.h"
#include "platform/data/Json.h"

#include <string>
#include <vector>

namespace pinflow
{
using platform::Json;

// What one run of a level under one pull plan showed.
struct PlanResult
{
    // Filled by a probe run: the level's pins in scene order, its named solution (and whether it must be the only
    // winning plan) and par time.
    std::vector<std::string> pins;
    std::vector<std::string> solution;
    float parSeconds = 0.0f;
    bool onlyWinningOrder = false; // the solution must be the one plan that wins
    float frameSeconds = 1.0f / 60.0f;

    Outcome outcome = Outcome::NONE;
    std::string cause;
    float seconds = 0.0f;        // play time until the outcome, or until the run gave up
    int playFrame = 0;           // frame of the play button's tap
    std::vector<int> pullFrames; // frame of each pin's tap, in plan order
    // Frame at which a further pin would have been tapped; -1 when the outcome came before it.
    int nextPullFrame = -1;
    std::vector<std::string> problems;
};

Json ToJson(const PlanResult& result);
PlanResult PlanResultFromJson(const Json& json);

// Plays `scene` from a fresh start under `plan` (pin names, pulled in order). A probe stops once play has begun and
// reports the level's pins instead.
PlanResult PlayPlan(const Options& options, const std::string& scene, const std::vector<std::string>& plan, bool probe);
} // namespace pinflow
