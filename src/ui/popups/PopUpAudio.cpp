#include "PopUpAudio.h"

#include "core/Tovaro.h"
#include "core/save/BucketAudio.h"

namespace VXCore::UI
{
namespace
{
// Plays nothing; the effects switch is the stored one the audio manager reads at start-up.
class SilentPopUpAudio final : public PopUpAudio
{
public:
    void PlaySFX(Sound /*sound*/) override {}
    bool SFXEnabled() const override { return Tovaro::GetBool(SaveData::BucketAudio::SFX_ENABLED, true); }
    void SetSFXEnabled(bool enabled) override { Tovaro::SetBool(SaveData::BucketAudio::SFX_ENABLED, enabled); }
};

PopUpAudio*& Installed()
{
    static PopUpAudio* s_installed = nullptr;
    return s_installed;
}
} // namespace

PopUpAudio& PopUpAudio::Get()
{
    static SilentPopUpAudio s_silent;
    PopUpAudio* installed = Installed();
    return installed ? *installed : s_silent;
}

void PopUpAudio::Install(PopUpAudio* audio)
{
    Installed() = audio;
}
} // namespace VXCore::UI
