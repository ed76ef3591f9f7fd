#pragma once

#include "AudioClipReference.h"

#include "platform/data/Asset.h"

#include <array>
#include <string_view>
#include <utility>

namespace VXAudio
{
// The named sounds the game's user-interface code plays.
class AudioSoundList final : public platform::Asset
{
  public:
    static constexpr int ENTRY_COUNT = 27;

    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    // The result screens' celebration and commiseration.
    AudioClipReference WinJingle;
    AudioClipReference LoseSting;
    // The sounds of a level: pins, fluids, rocks, bombs, coins, characters and the door.
    AudioClipReference PinSlide;
    AudioClipReference WaterPour;
    AudioClipReference LavaFlow;
    AudioClipReference LavaSizzle;
    AudioClipReference SteamHiss;
    AudioClipReference RockClatter;
    AudioClipReference BombFuse;
    AudioClipReference Explosion;
    AudioClipReference CoinPickup;
    AudioClipReference EnemyCry;
    AudioClipReference EnemyDeath;
    AudioClipReference HeroScream;
    AudioClipReference DoorOpen;

    // Every entry with its name, in list order.
    std::array<std::pair<std::string_view, const AudioClipReference*>, ENTRY_COUNT> Entries() const;
    // The entry of that name; nullptr for an unknown name.
    const AudioClipReference* Find(std::string_view name) const;
};
} // namespace VXAudio
