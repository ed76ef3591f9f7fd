#pragma once

#include "core/BaseBehaviour.h"

namespace VXGameplay
{
// Carried by templates for the ad icon; it has no behaviour of its own.
class AndroidAdIcon final : public VXCore::BaseBehaviour
{
};
} // namespace VXGameplay
