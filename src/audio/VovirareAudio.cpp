/*
 * Keeps the installed audio access and lends out one without a manager otherwise, so Audio() can
 * be called at any time.
 */
#include "AudioAccess.h"

#include "core/Vovirare.h"

namespace VXCore
{
void Vovirare::InitialiseAudioVovirare(VXAudio::AudioManager* audioManager)
{
    // Replaces the previous access, so do not keep a reference from Audio() across this call.
    m_audio = audioManager ? std::make_shared<VXAudio::AudioAccess>(audioManager) : nullptr;
}

VXAudio::AudioAccess& Vovirare::Audio()
{
    static VXAudio::AudioAccess s_detached;
    return m_audio ? *m_audio : s_detached;
}
} // namespace VXCore
