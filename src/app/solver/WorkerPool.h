#pragma once

#include "platform/data/Json.h"

#include <deque>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pinflow
{
using platform::Json;

// Runs jobs in forked worker processes of this program, a few at a time: each job starts from the parent's state
// (no engine), shares nothing with the others, and hands back one JSON value through a pipe.
class WorkerPool
{
  public:
    using Job = std::function<Json()>; // runs in the worker
    // Called in the parent with the job's value, or with a message when the worker died without one.
    using Done = std::function<void(const Json* result, const std::string& failure)>;

    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(Job job, Done done);
    // Runs until every job submitted, also by the callbacks, has finished.
    void Drain();

    // One per core the machine reports.
    static int DefaultWorkers();

  private:
    struct Pending
    {
        Job job;
        Done done;
    };
    struct Running
    {
        pid_t pid = -1;
        int fd = -1;
        std::string output;
        Done done;
    };
    void StartQueued();
    void WaitForOne();
    void Finish(size_t index);

    int m_workers;
    std::deque<Pending> m_queue;
    std::vector<Running> m_running;
};
} // namespace pinflow
