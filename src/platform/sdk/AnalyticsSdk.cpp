/*
 * Records initialisation in static state shared by the whole program; repeated calls are logged
 * differently but still counted.
 */
#include "AnalyticsSdk.h"

#include "platform/app/Log.h"

namespace platform
{
void AnalyticsSdk::Initialize()
{
    ++s_initializeCount;
    Log::Info(s_initialized ? "Analytics SDK: initialise (already initialised)" : "Analytics SDK: initialise");
    s_initialized = true;
}

void AnalyticsSdk::ResetForTests()
{
    s_initialized = false;
    s_initializeCount = 0;
}
} // namespace platform
