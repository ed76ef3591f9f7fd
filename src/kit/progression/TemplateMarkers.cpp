#include "AndroidAdIcon.h"
#include "VideoEarningsButtons.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
PLATFORM_COMPONENT(AndroidAdIcon)
PLATFORM_COMPONENT(VideoEarningsButtons)
} // namespace VXGameplay
