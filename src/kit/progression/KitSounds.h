#pragma once

namespace VXGameplay
{
// The sound-list entries the progression kit plays, through the framework's audio access (effects channel 2,
// pitch 1). Without an audio manager nothing plays.
struct KitSounds
{
    // One shot, volume 1: an upgrade bought.
    static void PlayUpgradeButton();
    // As an effect: no delay, forced, not looping, no callback.
    static void PlayNewRecord();
    // One shot, volume 1: a prize-box key awarded.
    static void PlayPrizeBoxKeyUnlocked();
};
} // namespace VXGameplay
