#include "MainLoop.h"

namespace platform
{
// A desktop window is never suspended by its host: the app sees focus and minimising as window events.
void MainLoop::Run(Callbacks callbacks)
{
    while (callbacks.frame())
    {
    }
    if (callbacks.finish)
        callbacks.finish();
}

bool MainLoop::ReturnsBeforeEnd()
{
    return false;
}

bool MainLoop::HostPacesFrames()
{
    return false;
}
} // namespace platform
