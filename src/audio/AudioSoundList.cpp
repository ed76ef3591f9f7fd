#include "AudioSoundList.h"

namespace VXAudio
{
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
             {"LoseSting", &LoseSting}}};
}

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
               FIELD(PrizeBoxKeyUnlocked), FIELD(MusicMain), FIELD(MusicMenu), FIELD(WinJingle), FIELD(LoseSting))
