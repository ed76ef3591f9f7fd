#pragma once

#include "platform/scene/Component.h"

namespace VXGameplay
{
// Carried by templates for the video-earnings buttons; it has no behaviour of its own.
class VideoEarningsButtons final : public platform::Component
{
};
} // namespace VXGameplay
