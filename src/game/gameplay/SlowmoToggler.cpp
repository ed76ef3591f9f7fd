/*
 * Writes one global time scale, so calls do not nest: the last wins.
 */
#include "SlowmoToggler.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"

void SlowmoToggler::Slowmo(bool slowmo)
{
    platform::Time::timeScale = slowmo ? SLOWMO_TIME_SCALE : 1.0f;
}

PLATFORM_COMPONENT(SlowmoToggler, method("Slowmo", &SlowmoToggler::Slowmo));
