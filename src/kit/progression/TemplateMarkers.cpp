/*
 * Registers two components by type alone, exposing no fields or methods for them.
 */
#include "AndroidAdIcon.h"
#include "VideoEarningsButtons.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::AndroidAdIcon)
PLATFORM_COMPONENT(VXGameplay::VideoEarningsButtons)
