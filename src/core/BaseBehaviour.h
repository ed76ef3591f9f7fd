#pragma once

#include "platform/scene/Component.h"

namespace VXCore
{
// The framework's base component (of the scene singletons, the UI animator and the pop-ups). It adds nothing yet:
// the web-image requests it would cancel on destruction are not part of this game.
class BaseBehaviour : public platform::Component
{
};
} // namespace VXCore
