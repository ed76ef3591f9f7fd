/*
 * Plays three entries of the framework's sound list, fetching the list afresh on each call instead
 * of keeping it.
 */
#include "KitSounds.h"

#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"

namespace VXGameplay
{
using VXAudio::AudioManager;

namespace
{
// May be null, which each caller tests before reading an entry; the returned shared pointer keeps
// the list alive until the play call returns.
std::shared_ptr<VXAudio::AudioSoundList> SoundList()
{
    return VXCore::Vovirare::Instance().Audio().GetAudioSoundList();
}
} // namespace

void KitSounds::PlayUpgradeButton()
{
    if (const auto list = SoundList())
        VXCore::Tovaro::PlayOneShotSFX(list->UpgradeButton, 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
}

void KitSounds::PlayNewRecord()
{
    if (const auto list = SoundList())
        VXCore::Tovaro::PlaySFX(list->NewRecord, 0, true, false, {}, AudioManager::CHANNEL_SFX, 1.0f);
}

void KitSounds::PlayPrizeBoxKeyUnlocked()
{
    if (const auto list = SoundList())
        VXCore::Tovaro::PlayOneShotSFX(list->PrizeBoxKeyUnlocked, 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
}
} // namespace VXGameplay
