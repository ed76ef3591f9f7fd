/*
 * Finds a sound by the text of its name, so that data can refer to a clip without knowing the
 * class. Entries pairs each name with the address of its field, and Find searches those pairs. The
 * registration at the end lists the same fields for the asset system, so a new sound has to be
 * added to the header, the table, the registration and ENTRY_COUNT together.
 */
#include "AudioSoundList.h"

namespace VXAudio
{
// The pointers lead to fields of this object and hold only while it lives. Too many rows fail to
// compile, but a missing row does not: the array would end in a pair with an empty name and a null
// pointer.
std::array<std::pair<std::string_view, const AudioClipReference*>, AudioSoundList::ENTRY_COUNT> AudioSoundList::
    Entries() const
{
    return {{{"Example", &Example},
             {"ButtonPositive", &ButtonPositive},
             {"ButtonNegative", &ButtonNegative},
             {"AutoButton", &AutoButton},
             {"UpgradeButton", &UpgradeButton},
             {"Talk", &Talk},
             {"NewRecord", &NewRecord},
             {"PrizeBoxCoins", &PrizeBoxCoins},
             {"PrizeBoxTopReward", &PrizeBoxTopReward},
             {"PrizeBoxKeyUnlocked", &PrizeBoxKeyUnlocked},
             {"MusicMain", &MusicMain},
             {"MusicMenu", &MusicMenu},
             {"WinJingle", &WinJingle},
             {"LoseSting", &LoseSting},
             {"PinSlide", &PinSlide},
             {"WaterPour", &WaterPour},
             {"LavaFlow", &LavaFlow},
             {"LavaSizzle", &LavaSizzle},
             {"SteamHiss", &SteamHiss},
             {"RockClatter", &RockClatter},
             {"BombFuse", &BombFuse},
             {"Explosion", &Explosion},
             {"CoinPickup", &CoinPickup},
             {"EnemyCry", &EnemyCry},
             {"EnemyDeath", &EnemyDeath},
             {"HeroScream", &HeroScream},
             {"DoorOpen", &DoorOpen}}};
}

// The match is exact, including upper and lower case. The table is built again on each call, so
// look a sound up once rather than every frame.
const AudioClipReference* AudioSoundList::Find(std::string_view name) const
{
    for (const auto& [entryName, entry] : Entries())
    {
        if (entryName == name)
        {
            return entry;
        }
    }
    return nullptr;
}
} // namespace VXAudio

PLATFORM_ASSET(VXAudio::AudioSoundList, FIELD(Example), FIELD(ButtonPositive), FIELD(ButtonNegative), FIELD(AutoButton),
               FIELD(UpgradeButton), FIELD(Talk), FIELD(NewRecord), FIELD(PrizeBoxCoins), FIELD(PrizeBoxTopReward),
               FIELD(PrizeBoxKeyUnlocked), FIELD(MusicMain), FIELD(MusicMenu), FIELD(WinJingle), FIELD(LoseSting),
               FIELD(PinSlide), FIELD(WaterPour), FIELD(LavaFlow), FIELD(LavaSizzle), FIELD(SteamHiss),
               FIELD(RockClatter), FIELD(BombFuse), FIELD(Explosion), FIELD(CoinPickup), FIELD(EnemyCry),
               FIELD(EnemyDeath), FIELD(HeroScream), FIELD(DoorOpen))
