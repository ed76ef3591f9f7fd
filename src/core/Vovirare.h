#pragma once

#include "CoreAccess.h"

#include <memory>

namespace VXHaptics::Haptics
{
class HapticsAccess;
class HapticsManager;
} // namespace VXHaptics::Haptics

namespace VXCore
{
namespace SaveData
{
class SaveDataManager;
}

// The access objects through which the game reaches the framework's services. The start-up installs them; until
// then Core() is an access object without a store, which reads defaults and drops writes.
class Vovirare
{
public:
    static Vovirare& Instance();

    // Installs the save-store access over `saveDataManager` (which must outlive it, or be replaced first).
    void InitialiseCoreVovirare(SaveData::SaveDataManager* saveDataManager);

    CoreAccess& Core() { return m_core ? *m_core : m_detachedCore; }

    // The haptics part is defined by the haptics library (src/haptics/VovirareHaptics.cpp), which sits above the
    // core. Installs the haptics access over `hapticsManager`; none removes it.
    void InitialiseHapticsVovirare(VXHaptics::Haptics::HapticsManager* hapticsManager);
    // Until the start-up installs one, an access object without a manager: it gives no pulses.
    VXHaptics::Haptics::HapticsAccess& Haptics();

private:
    std::unique_ptr<CoreAccess> m_core;
    CoreAccess m_detachedCore;
    std::shared_ptr<VXHaptics::Haptics::HapticsAccess> m_haptics;
};
} // namespace VXCore
