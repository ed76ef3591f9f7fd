/*
 * Registers the routine host as a component type for data files.
 */
#include "RoutineHost.h"

#include "platform/data/ComponentRegistry.h"

PLATFORM_COMPONENT(VXCore::RoutineHost)
