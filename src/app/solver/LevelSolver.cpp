/*
 * Searches levels for winning pin orders by playing plans as jobs on a worker pool. A level starts
 * with a probe that pulls no pins; its result builds the plan tree, whose roots are the first
 * plans submitted. Recording a plan's result returns the longer plans still worth playing, and
 * these are submitted in turn until the level has no jobs running. Each level then gives one JSON
 * line on standard output, while the totals go to standard error.
 */
#include "LevelSolver.h"

#include "PlanRun.h"
#include "PlanTree.h"
#include "WorkerPool.h"

#include "game/flow/Chunks.h"
#include "platform/scene/SceneManager.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

namespace pinflow
{
namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One level being solved: its probe, then its plans, breadth first so a decided prefix spares its extensions.
struct LevelJob
{
    std::string scene;
    // Set when the job object is built, before its probe is submitted, so the reported seconds
    // include time spent waiting for a worker.
    Clock::time_point start = Clock::now();
    std::optional<PlanTree> tree;
    std::string probeFailure;
    // Jobs submitted whose callbacks have not yet run. Zero after the probe means the level is
    // done, since callbacks submit follow-up plans before testing it.
    int running = 0;
    double seconds = 0.0;
    long played = 0;
};

class Solver
{
  public:
    Solver(const Options& options, std::vector<std::string> scenes) : m_options(options), m_pool(options.jobs)
    {
        for (auto& scene : scenes)
        {
            auto level = std::make_unique<LevelJob>();
            level->scene = std::move(scene);
            m_levels.push_back(std::move(level));
        }
    }

    int Run()
    {
        const Clock::time_point start = Clock::now();
        for (auto& level : m_levels)
            SubmitProbe(*level);
        // The totals below read the trees and counters that the callbacks fill in, so the pool has
        // to be drained first.
        m_pool.Drain();
        PrintFinished();
        long plans = 0, played = 0;
        bool failed = false;
        for (auto& level : m_levels)
        {
            played += level->played;
            // This count depends on the number of pins, not on what ran, so it can differ from the
            // number played.
            plans += level->tree ? PlanTree::PlanCount(static_cast<int>(level->tree->Pins().size())) : 0;
            // A level without a tree had a failed probe, and it makes the exit code 1 just as
            // recorded problems do.
            failed = failed || !level->tree || level->tree->HasProblems();
        }
        std::cerr << "pinflow --solve: " << m_levels.size() << " level(s), " << plans << " plans, " << played
                  << " played, in " << SecondsSince(start) << " s with " << WorkerPool::DefaultWorkers()
                  << " core(s) and " << (m_options.jobs > 0 ? m_options.jobs : WorkerPool::DefaultWorkers())
                  << " worker(s)\n";
        return failed ? 1 : 0;
    }

  private:
    void SubmitProbe(LevelJob& level)
    {
        ++level.running;
        m_pool.Submit([this, &level] { return ToJson(PlayPlan(m_options, level.scene, {}, true)); },
                      [this, &level](const Json* result, const std::string& failure) {
                          --level.running;
                          if (!result)
                              level.probeFailure = failure;
                          else
                          {
                              PlanResult probe = PlanResultFromJson(*result);
                              level.tree.emplace(level.scene, probe);
                              for (const std::string& problem : probe.problems)
                                  level.tree->AddProblem(problem);
                              // A probe that reported problems still leaves a tree, so the level
                              // gets a normal report, but no plans are played for it.
                              if (probe.problems.empty())
                                  for (auto& plan : level.tree->Roots())
                                      SubmitPlan(level, plan);
                          }
                          Finished(level);
                      });
    }

    void SubmitPlan(LevelJob& level, const PlanTree::Plan& plan)
    {
        ++level.running;
        std::vector<std::string> names = level.tree->Names(plan);
        // The names and the plan are captured by value because the job and its callback can
        // outlive this call and the caller's loop variable.
        m_pool.Submit([this, &level, names] { return ToJson(PlayPlan(m_options, level.scene, names, false)); },
                      [this, &level, plan](const Json* result, const std::string& failure) {
                          --level.running;
                          ++level.played;
                          if (!result)
                              level.tree->RecordFailure(plan, failure);
                          else
                              for (auto& longer : level.tree->Record(plan, PlanResultFromJson(*result)))
                                  SubmitPlan(level, longer);
                          // Comes after the longer plans are submitted, so the running count
                          // cannot show zero while extensions are still to come.
                          Finished(level);
                      });
    }

    void Finished(LevelJob& level)
    {
        if (level.running == 0)
            level.seconds = SecondsSince(level.start);
        PrintFinished();
    }

    // Lines come out in the order the levels were asked for, each as soon as it and those before it are done.
    void PrintFinished()
    {
        // With levels A and B, B finishing first prints nothing; when A finishes, this loop prints
        // A and then B.
        while (m_printed < m_levels.size() && m_levels[m_printed]->running == 0)
        {
            const LevelJob& level = *m_levels[m_printed++];
            Json line;
            if (level.tree)
            {
                line = level.tree->Report(level.seconds);
            }
            else
                line = {{"level", level.scene}, {"problems", {"the level could not be probed: " + level.probeFailure}}};
            // The flush in endl lets a reader of the output see each level as soon as its line is
            // printed.
            std::cout << line.dump() << std::endl;
        }
    }

    // Held by reference and used inside jobs, so the caller's options must outlive the solver.
    const Options& m_options;
    WorkerPool m_pool;
    // The callbacks keep references to the jobs; holding them by pointer keeps their addresses
    // fixed while the vector grows.
    std::vector<std::unique_ptr<LevelJob>> m_levels;
    size_t m_printed = 0;
};
} // namespace

int RunSolver(const Options& options)
{
    std::vector<std::string> scenes = options.solveScenes;
    // With no scenes named, the current level list is solved, including one that main has already
    // replaced from the command line.
    if (scenes.empty())
        scenes = VXGameplay::Chunks::SimpleLevels;
    for (const std::string& scene : scenes)
        if (!platform::SceneManager::CanLoadScene(scene))
        {
            std::cerr << "pinflow: --solve: no scene named \"" << scene << "\" in the build list\n";
            return 2;
        }
    return Solver(options, std::move(scenes)).Run();
}
} // namespace pinflow
