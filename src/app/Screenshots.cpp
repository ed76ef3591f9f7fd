#include "Screenshots.h"

#include "platform/app/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTarget.h"

#include <algorithm>

#include <iostream>
#include <system_error>

namespace pinflow
{
namespace
{
// Frames waiting to be written, per worker: enough to ride out a slow write, few enough to bound memory (a frame
// is about 2 MB at 540 x 960).
constexpr size_t QUEUED_PER_WORKER = 2;
constexpr unsigned MOST_WORKERS = 4;
} // namespace

Screenshots::Screenshots(const Options& options) : m_path(options.screenshotPath), m_every(options.screenshotEvery)
{
}

Screenshots::~Screenshots()
{
    Finish();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

std::string Screenshots::PathFor(int frame) const
{
    std::string path = m_path;
    size_t at = path.find("%d");
    if (at != std::string::npos)
        path.replace(at, 2, std::to_string(frame));
    return path;
}

void Screenshots::StartWorkers()
{
    if (!m_workers.empty())
        return;
    // One file name for every frame is written by one worker, so the frames replace each other in order.
    unsigned count = 1;
    if (m_path.find("%d") != std::string::npos)
        count = std::clamp(std::thread::hardware_concurrency(), 2u, MOST_WORKERS + 1) - 1;
    try
    {
        for (unsigned i = 0; i < count; ++i)
            m_workers.emplace_back([this] { Work(); });
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the frames are written as they are taken (by the workers started, if any).
    }
}

void Screenshots::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Shot shot = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_writing;
        lock.unlock();
        m_changed.notify_all();
        std::string error;
        const bool ok =
            platform::PngFile::Write(shot.path, shot.pixels.data(), shot.width, shot.height, shot.width, error);
        lock.lock();
        --m_writing;
        if (!ok)
            m_errors.push_back(error);
        m_changed.notify_all();
    }
}

bool Screenshots::ReportErrors()
{
    std::vector<std::string> errors;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        errors.swap(m_errors);
    }
    for (const std::string& error : errors)
        std::cerr << "pinflow: --screenshot: " << error << "\n";
    m_failed = m_failed || !errors.empty();
    return !m_failed;
}

bool Screenshots::Save(const platform::RenderTarget& target, int frame)
{
    Shot shot;
    shot.path = PathFor(frame);
    std::string error;
    if (!target.CaptureGameArea(shot.pixels, shot.width, shot.height, error))
    {
        std::cerr << "pinflow: --screenshot: " << error << "\n";
        return false;
    }
    // Logged as the frame is taken, so the log reads the same whatever the writers take; the file is whole on disk
    // by the time the run ends (Finish).
    platform::Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + shot.path);
    StartWorkers();
    if (m_workers.empty())
    {
        if (!platform::PngFile::Write(shot.path, shot.pixels.data(), shot.width, shot.height, shot.width, error))
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_errors.push_back(error);
        }
        return ReportErrors();
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < QUEUED_PER_WORKER * m_workers.size(); });
        m_queue.push_back(std::move(shot));
    }
    m_changed.notify_all();
    return ReportErrors();
}

bool Screenshots::Finish()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.empty() && m_writing == 0; });
    }
    return ReportErrors();
}
} // namespace pinflow
