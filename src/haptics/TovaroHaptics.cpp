/*
 * Lets callers request a pulse through Tovaro without handling the access object.
 */
#include "HapticsAccess.h"

#include "core/Tovaro.h"

namespace VXCore
{
void Tovaro::TriggerHaptics(VXHaptics::Haptics::HapticType type)
{
    Vovirare::Instance().Haptics().Trigger(type);
}
} // namespace VXCore
