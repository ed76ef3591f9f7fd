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
             {"MusicMenu", &MusicMenu}}};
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

PLATFORM_ASSET(VXAudio::AudioSoundList, field("Example", &VXAudio::AudioSoundList::Example),
               field("ButtonPositive", &VXAudio::AudioSoundList::ButtonPositive),
               field("ButtonNegative", &VXAudio::AudioSoundList::ButtonNegative),
               field("AutoButton", &VXAudio::AudioSoundList::AutoButton),
               field("UpgradeButton", &VXAudio::AudioSoundList::UpgradeButton),
               field("Talk", &VXAudio::AudioSoundList::Talk), field("NewRecord", &VXAudio::AudioSoundList::NewRecord),
               field("PrizeBoxCoins", &VXAudio::AudioSoundList::PrizeBoxCoins),
               field("PrizeBoxTopReward", &VXAudio::AudioSoundList::PrizeBoxTopReward),
               field("PrizeBoxKeyUnlocked", &VXAudio::AudioSoundList::PrizeBoxKeyUnlocked),
               field("MusicMain", &VXAudio::AudioSoundList::MusicMain),
               field("MusicMenu", &VXAudio::AudioSoundList::MusicMenu))
