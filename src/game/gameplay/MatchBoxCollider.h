#pragma once

#include "platform/scene/Component.h"

namespace VXGameplay
{
// Marks a node whose box collider is fitted to its drawing by the level tools; no behaviour at run time.
class MatchBoxCollider final : public platform::Component
{
};
} // namespace VXGameplay
