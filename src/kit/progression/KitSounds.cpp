#include "KitSounds.h"

#include "platform/app/Log.h"

namespace VXGameplay
{
void KitSounds::PlayUpgradeButton() { platform::Log::Info("Kit sound: UpgradeButton"); }

void KitSounds::PlayNewRecord() { platform::Log::Info("Kit sound: NewRecord"); }

void KitSounds::PlayPrizeBoxKeyUnlocked() { platform::Log::Info("Kit sound: PrizeBoxKeyUnlocked"); }
}  // namespace VXGameplay
