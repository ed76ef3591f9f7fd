/*
 * Routes pop-up button sounds and the effects switch to Vovirare's audio access, looked up afresh
 * on each call, and installs its object from a static initialiser.
 */
#include "PopUpAudio.h"

#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/Vovirare.h"

#include <memory>

namespace VXCore::UI
{
namespace
{
// Pop-up sounds and the effects switch through Vovirare's audio access.
class AudioManagerPopUpAudio final : public PopUpAudio
{
public:
    void PlaySFX(Sound sound) override
    {
        VXAudio::AudioAccess& audio = Vovirare::Instance().Audio();
        const std::shared_ptr<VXAudio::AudioSoundList> list = audio.GetAudioSoundList();
        // Without a sound list there is no entry to play, so the request is dropped silently.
        if (!list)
        {
            return;
        }
        const VXAudio::AudioClipReference& entry =
            sound == Sound::ButtonPositive ? list->ButtonPositive : list->ButtonNegative;
        audio.PlaySFX(entry, 0, true, false, {}, VXAudio::AudioManager::CHANNEL_SFX, 1.0f);
    }

    bool SFXEnabled() const override { return Vovirare::Instance().Audio().SFXEnabled(); }
    void SetSFXEnabled(bool enabled) override { Vovirare::Instance().Audio().SetSFXEnabled(enabled); }
};

// Defined before s_installed, since statics in one file are initialised in order and Install is
// given this address.
AudioManagerPopUpAudio s_audio;

[[maybe_unused]] const bool s_installed = [] {
    PopUpAudio::Install(&s_audio);
    return true;
}();
} // namespace
} // namespace VXCore::UI
