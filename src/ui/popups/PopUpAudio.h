#pragma once

namespace VXCore::UI
{
// What pop-ups need of the audio manager: the music and effects switches and the two button sounds of the sound list.
// By default it is Vovirare's audio access; tests put a recorder in its place.
class PopUpAudio
{
  public:
    enum class Sound
    {
        ButtonPositive,
        ButtonNegative
    };

    virtual ~PopUpAudio() = default;

    // The sound list's entry as a sound effect: PlaySFX(entry, 0, true, false, none, CHANNEL_SFX, 1.0).
    virtual void PlaySFX(Sound sound) = 0;
    virtual bool SFXEnabled() const = 0;
    virtual void SetSFXEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;

    // The installed stand-in, else the audio manager's.
    static PopUpAudio& Get();
    // Installs `audio`, which must outlive its installation; nullptr returns to the audio manager.
    static void Install(PopUpAudio* audio);
};
} // namespace VXCore::UI
