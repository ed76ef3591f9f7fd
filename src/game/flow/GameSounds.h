#pragma once

#include <string>

// The game's own sounds from the sound list, through the framework's audio access. Without an audio manager, or for
// an entry the list does not have, nothing plays.
class GameSounds
{
  public:
    // Fraction of its volume the music keeps under a jingle, and the fades into and out of it (seconds).
    static constexpr float DUCKED_MUSIC = 0.3f;
    static constexpr float DUCK_FADE_SECONDS = 0.15f;
    static constexpr float UNDUCK_FADE_SECONDS = 0.6f;

    // Plays the entry as a sound effect (effects channel, forced) with the music ducked under it for its length.
    static void PlayOverMusic(const std::string& entry);
    // Plays the entry once over whatever the effects channel plays.
    static void PlayOneShot(const std::string& entry, float volume = 1.0f);

    // A sound of the level on the effects channel's voices, which overlap, cap the copies of one sound and vary the
    // pitch of repeats. A sound started less than minGapSeconds (unscaled) after the entry's last start is skipped:
    // for things that happen every physics step, such as rocks forming.
    static void PlayEffect(const std::string& entry, float volume = 1.0f, float minGapSeconds = 0.0f);
    // A looping sound of the level until StopLoop; 0 (which the other calls ignore) when it cannot play.
    static int StartLoop(const std::string& entry, float volume = 1.0f);
    static void SetLoopVolume(int loop, float volume);
    static void StopLoop(int loop);
};
