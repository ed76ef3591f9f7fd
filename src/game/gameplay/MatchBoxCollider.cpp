/*
 * Registers the marker without fields, since it holds no data.
 */
#include "MatchBoxCollider.h"

#include "platform/data/ComponentRegistry.h"

PLATFORM_COMPONENT(VXGameplay::MatchBoxCollider);
