#include "AudioAutoButton.h"

#include "AudioAccess.h"
#include "AudioSoundList.h"

#include "core/Vovirare.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Selectable.h"

namespace VXAudio
{
void AudioAutoButton::LateUpdate()
{
    AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    if (!audio.SFXEnabled() || !platform::Input::GetMouseButtonDown(0))
    {
        return;
    }
    std::shared_ptr<AudioSoundList> list = audio.GetAudioSoundList();
    if (!list || !list->AutoButton.audioClip)
    {
        return;
    }
    // The event system has already handled this frame's press, so the selected control is the one just pressed.
    platform::Selectable* selected = platform::Selectable::CurrentSelected();
    if (!selected || !selected->IsInteractable() || selected->GetNode().CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG))
    {
        return;
    }
    audio.PlayOneShotSFX(list->AutoButton, 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
}
} // namespace VXAudio

PLATFORM_COMPONENT(VXAudio::AudioAutoButton)
