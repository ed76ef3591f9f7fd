/*
 * Switches music and effects together from one button and shows the state through two nodes. The
 * state is read from the audio access at start and after each press and is not kept here.
 */
#include "SoundToggleWidget.h"

#include "AudioAccess.h"

#include "core/Vovirare.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void SoundToggleWidget::Start()
{
    ShowState();
}

void SoundToggleWidget::OnMusicTooglePressed()
{
    VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    // Only the music switch is read: with music on and effects off, a press turns both off.
    const bool enabled = !audio.MusicEnabled();
    audio.SetMusicEnabled(enabled);
    audio.SetSFXEnabled(enabled);
    ShowState();
}

void SoundToggleWidget::ShowState()
{
    const bool musicOn = VXCore::Vovirare::Instance().Audio().MusicEnabled();
    if (platform::Node* on = m_on.Get())
    {
        on->SetActive(musicOn);
    }
    if (platform::Node* off = m_off.Get())
    {
        off->SetActive(!musicOn);
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::SoundToggleWidget, FIELD(m_on), FIELD(m_off),
                   method("OnMusicTooglePressed", &VXGameplay::SoundToggleWidget::OnMusicTooglePressed))
