#include "Screenshots.h"

#include "platform/app/Log.h"
#include "platform/render/RenderTarget.h"

#include <iostream>

namespace pinflow
{
Screenshots::Screenshots(const Options& options) : m_path(options.screenshotPath), m_every(options.screenshotEvery)
{
}

std::string Screenshots::PathFor(int frame) const
{
    std::string path = m_path;
    size_t at = path.find("%d");
    if (at != std::string::npos)
        path.replace(at, 2, std::to_string(frame));
    return path;
}

bool Screenshots::Save(const platform::RenderTarget& target, int frame) const
{
    std::string path = PathFor(frame);
    std::string error;
    if (!target.SavePng(path, error))
    {
        std::cerr << "pinflow: --screenshot: " << error << "\n";
        return false;
    }
    platform::Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + path);
    return true;
}
} // namespace pinflow
