#pragma once

#include "CoreAccess.h"

#include <memory>

namespace VXAudio
{
class AudioAccess;
class AudioManager;
} // namespace VXAudio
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

    CoreAccess& Core()
    {
        return m_core ? *m_core : m_detachedCore;
    }

    // The audio part is defined by the audio library (src/audio/VovirareAudio.cpp), which sits above the core.
    // Installs the audio access over `audioManager` (which must outlive it, or be replaced first); none removes it.
    void InitialiseAudioVovirare(VXAudio::AudioManager* audioManager);
    // Until the start-up installs one, an access object without a manager: it plays nothing.
    VXAudio::AudioAccess& Audio();
    // The haptics part is defined by the haptics library (src/haptics/VovirareHaptics.cpp), which sits above the
    // core. Installs the haptics access over `hapticsManager`; none removes it.
    void InitialiseHapticsVovirare(VXHaptics::Haptics::HapticsManager* hapticsManager);
    // Until the start-up installs one, an access object without a manager: it gives no pulses.
    VXHaptics::Haptics::HapticsAccess& Haptics();

  private:
    std::unique_ptr<CoreAccess> m_core;
    std::shared_ptr<VXAudio::AudioAccess> m_audio;
    CoreAccess m_detachedCore;
    std::shared_ptr<VXHaptics::Haptics::HapticsAccess> m_haptics;
};
} // namespace VXCore
