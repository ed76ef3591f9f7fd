/*
 * Decides which PopUpAudio the pop-ups talk to: the one passed to Install, or else a built-in one
 * that forwards to Vovirare's audio access. The built-in one keeps no state, so switches are read
 * from and written to the audio access directly.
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
// Pop-up sounds and the two switches through Vovirare's audio access (silent until the start-up installs it).
class AudioManagerPopUpAudio final : public PopUpAudio
{
  public:
    void PlaySFX(Sound sound) override
    {
        VXAudio::AudioAccess& audio = Vovirare::Instance().Audio();
        // Held for the whole call, because `entry` below refers into the list.
        const std::shared_ptr<VXAudio::AudioSoundList> list = audio.GetAudioSoundList();
        if (!list)
        {
            return;
        }
        const VXAudio::AudioClipReference& entry =
            sound == Sound::ButtonPositive ? list->ButtonPositive : list->ButtonNegative;
        audio.PlaySFX(entry, 0, true, false, {}, VXAudio::AudioManager::CHANNEL_SFX, 1.0f);
    }

    bool SFXEnabled() const override
    {
        return Vovirare::Instance().Audio().SFXEnabled();
    }
    void SetSFXEnabled(bool enabled) override
    {
        Vovirare::Instance().Audio().SetSFXEnabled(enabled);
    }
    bool MusicEnabled() const override
    {
        return Vovirare::Instance().Audio().MusicEnabled();
    }
    void SetMusicEnabled(bool enabled) override
    {
        Vovirare::Instance().Audio().SetMusicEnabled(enabled);
    }
};

// A function-local static is ready on first use, so Install also works from another file's static
// initialiser.
PopUpAudio*& Installed()
{
    static PopUpAudio* s_installed = nullptr;
    return s_installed;
}
} // namespace

PopUpAudio& PopUpAudio::Get()
{
    static AudioManagerPopUpAudio s_audioManager;
    PopUpAudio* installed = Installed();
    return installed ? *installed : s_audioManager;
}

void PopUpAudio::Install(PopUpAudio* audio)
{
    // Only the pointer is stored: the previous object is not deleted, and ownership stays with the
    // caller.
    Installed() = audio;
}
} // namespace VXCore::UI
