/*
 * Answers a rewind request with a logged error and false, leaving the held routine untouched.
 */
#include "RunOnceRoutine.h"

#include "platform/app/Log.h"

namespace VXGameplay
{
bool RunOnceRoutine::Rewind()
{
    platform::Log::Error("not supported");
    return false;
}
} // namespace VXGameplay
