/*
 * Runs each job in a forked child process and passes its JSON object, or a text saying what
 * failed, to the job's callback in the parent. Submit() only queues; Drain() starts children up to
 * the worker limit, collects their output through pipes and refills free places. Callbacks run
 * inside Drain(), so jobs they submit are picked up by the same call.
 */
#include "WorkerPool.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pinflow
{
namespace
{
void WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written, so the same part is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void RunInWorker(const WorkerPool::Job& job, int fd)
{
    std::string text;
    try
    {
        text = job().dump();
    }
    catch (const std::exception& e)
    {
        // Finish() treats this key as a failure, so a job's own result must not use it.
        text = Json{{"workerError", e.what()}}.dump();
    }
    WriteAll(fd, text);
    close(fd);
    // No exit handlers and no stream flushing: those belong to the parent.
    _exit(0);
}
} // namespace

WorkerPool::WorkerPool(int workers) : m_workers(workers > 0 ? workers : DefaultWorkers())
{
}

WorkerPool::~WorkerPool()
{
    // Waiting after the kill reaps the child, so no zombie stays behind. Callbacks of unfinished
    // jobs are not called.
    for (Running& r : m_running)
    {
        kill(r.pid, SIGKILL);
        waitpid(r.pid, nullptr, 0);
        close(r.fd);
    }
}

int WorkerPool::DefaultWorkers()
{
    // The library may return 0 when the number is unknown.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

void WorkerPool::Submit(Job job, Done done)
{
    m_queue.push_back({std::move(job), std::move(done)});
}

void WorkerPool::Drain()
{
    StartQueued();
    while (!m_running.empty())
    {
        WaitForOne();
        StartQueued();
    }
}

void WorkerPool::StartQueued()
{
    while (!m_queue.empty() && static_cast<int>(m_running.size()) < m_workers)
    {
        Pending next = std::move(m_queue.front());
        m_queue.pop_front();
        int fds[2];
        if (pipe(fds) != 0)
        {
            next.done(nullptr, "cannot make a pipe to a worker");
            continue;
        }
        // Whatever the parent has buffered must not be written twice.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            RunInWorker(next.job, fds[1]);
        }
        // While the parent held a write end, read() would never report the end of the worker's
        // output.
        close(fds[1]);
        if (pid < 0)
        {
            close(fds[0]);
            next.done(nullptr, "cannot start a worker process");
            continue;
        }
        m_running.push_back({pid, fds[0], {}, std::move(next.done)});
    }
}

void WorkerPool::WaitForOne()
{
    std::vector<pollfd> polls;
    for (const Running& r : m_running)
        polls.push_back({r.fd, POLLIN, 0});
    // After an interrupted wait, Drain() simply calls again.
    if (poll(polls.data(), polls.size(), -1) < 0)
        return;
    // Goes backwards because Finish() erases entry i; the lower indices still match their polls.
    for (size_t i = polls.size(); i-- > 0;)
    {
        if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buffer[8192];
        const ssize_t n = read(m_running[i].fd, buffer, sizeof buffer);
        if (n > 0)
            m_running[i].output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            Finish(i);
    }
}

void WorkerPool::Finish(size_t index)
{
    // The entry is taken out before the callback runs, so its place is free again.
    Running r = std::move(m_running[index]);
    m_running.erase(m_running.begin() + static_cast<long>(index));
    close(r.fd);
    int status = 0;
    waitpid(r.pid, &status, 0);
    Json result = Json::parse(r.output, nullptr, false);
    // Death by signal outranks the output, even if that parses. Text cut short is discarded by the
    // parser without throwing and counts as no result.
    if (WIFSIGNALED(status))
        r.done(nullptr, "the worker was killed by signal " + std::to_string(WTERMSIG(status)));
    else if (result.is_discarded() || !result.is_object())
        r.done(nullptr, "the worker ended without a result");
    else if (result.contains("workerError"))
        r.done(nullptr, "the worker failed: " + result["workerError"].get<std::string>());
    else
        r.done(&result, "");
}
} // namespace pinflow
