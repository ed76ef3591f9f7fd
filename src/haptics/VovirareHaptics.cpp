/*
 * Holds Vovirare's current haptics access and swaps it on request.
 */
#include "HapticsAccess.h"

#include "core/Vovirare.h"

namespace VXCore
{
void Vovirare::InitialiseHapticsVovirare(VXHaptics::Haptics::HapticsManager* hapticsManager)
{
    // Replaces the previous access object, so a reference obtained from Haptics() should not be
    // kept across this call.
    m_haptics = hapticsManager ? std::make_shared<VXHaptics::Haptics::HapticsAccess>(hapticsManager) : nullptr;
}

VXHaptics::Haptics::HapticsAccess& Vovirare::Haptics()
{
    // An access without a manager, so callers get a usable reference even before installation or
    // after removal.
    static VXHaptics::Haptics::HapticsAccess s_detached;
    return m_haptics ? *m_haptics : s_detached;
}
} // namespace VXCore
