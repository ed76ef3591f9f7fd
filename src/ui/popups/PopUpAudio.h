#pragma once

namespace VXCore::UI
{
// What pop-ups need of the audio manager: the effects switch and the two button sounds of the sound list. The
// audio library installs the real one; until then pop-ups are silent and the switch lives in the save store.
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

    // The installed audio, else the silent one.
    static PopUpAudio& Get();
    // Installs `audio`, which must outlive its installation; nullptr returns to the silent one.
    static void Install(PopUpAudio* audio);
};
} // namespace VXCore::UI
