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
};
