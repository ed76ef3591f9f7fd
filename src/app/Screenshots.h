#pragma once

#include "CommandLine.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform
{
class RenderTarget;
}

namespace pinflow
{
// When `--screenshot` frames are due and where they go. A frame is read back at once and written as a PNG on
// worker threads, so photographing every frame costs the game little more than the read-back.
class Screenshots
{
  public:
    explicit Screenshots(const Options& options);
    // Waits for every file still being written.
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    bool Enabled() const
    {
        return !m_path.empty();
    }
    // Frames counted from 1. With --screenshot-every N, every Nth frame; otherwise only the run's last frame,
    // taken by TakesFinal when the run ends.
    bool DueAt(int frame) const
    {
        return Enabled() && m_every > 0 && frame % m_every == 0;
    }
    // The file for a frame: "%d" in the path becomes the frame number.
    std::string PathFor(int frame) const;
    // Reads the target's game area and queues it to be written; false (with the reason on stderr) when the frame
    // cannot be read or an earlier file could not be written.
    bool Save(const platform::RenderTarget& target, int frame);
    // Waits until every queued file is written; false when one could not be (the reasons on stderr).
    bool Finish();
    bool TakesFinal() const
    {
        return Enabled() && m_every == 0;
    }

  private:
    struct Shot
    {
        std::string path;
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
    };
    void StartWorkers();
    void Work();
    // Prints the errors the workers have met since the last call; false when there has been any.
    bool ReportErrors();

    std::string m_path;
    int m_every = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Shot> m_queue;
    int m_writing = 0;
    bool m_stopping = false;
    std::vector<std::string> m_errors;
    bool m_failed = false;
    std::vector<std::thread> m_workers;
};
} // namespace pinflow
