#pragma once

#include "CommandLine.h"

#include <string>

namespace platform
{
class RenderTarget;
}

namespace pinflow
{
// When `--screenshot` frames are due and where they go.
class Screenshots
{
  public:
    explicit Screenshots(const Options& options);

    bool Enabled() const
    {
        return !m_path.empty();
    }
    // Frames counted from 1. With --screenshot-every N, every Nth frame; otherwise only the run's last frame,
    // taken by TakeFinal when the run ends.
    bool DueAt(int frame) const
    {
        return Enabled() && m_every > 0 && frame % m_every == 0;
    }
    // The file for a frame: "%d" in the path becomes the frame number.
    std::string PathFor(int frame) const;
    // Writes the target's game area; false (with the reason on stderr) when it cannot.
    bool Save(const platform::RenderTarget& target, int frame) const;
    bool TakesFinal() const
    {
        return Enabled() && m_every == 0;
    }

  private:
    std::string m_path;
    int m_every = 0;
};
} // namespace pinflow
