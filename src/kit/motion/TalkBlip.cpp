#include "TalkBlip.h"

#include "audio/AudioAccess.h"
#include "audio/AudioSoundList.h"
#include "core/Vovirare.h"

namespace VXGameplay
{
void TalkBlip::Play()
{
    VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    // Without an installed audio manager there is no sound list: the blip is silent.
    if (const auto soundList = audio.GetAudioSoundList())
        audio.PlaySFX(soundList->Talk, 0, true, false, {}, VXAudio::AudioManager::CHANNEL_SFX, 1.0f);
    Played.Raise();
}
} // namespace VXGameplay
