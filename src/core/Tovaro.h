#pragma once

#include "Vovirare.h"

#include "platform/scene/Delegate.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace VXAudio
{
struct AudioClipReference;
}
namespace VXHaptics::Haptics
{
enum class HapticType : std::int32_t;
} // namespace VXHaptics::Haptics

namespace VXCore
{
// The static facade over Vovirare's access objects. `bucketKey` is a value key such as "simple_bank_money"; the
// optional `subKey` tells several values under one key apart. Writes reach disk at the next Save(), pause or quit.
class Tovaro
{
  public:
    static std::int32_t GetInt(std::string_view bucketKey, std::int32_t defaultValue = 0, std::string_view subKey = {});
    static void SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey = {});
    static bool GetBool(std::string_view bucketKey, bool defaultValue = false, std::string_view subKey = {});
    static void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    static float GetFloat(std::string_view bucketKey, float defaultValue = 0.0f, std::string_view subKey = {});
    static void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    static std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue = 0,
                                std::string_view subKey = {});
    static void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = {});
    static std::string GetString(std::string_view bucketKey, std::string_view defaultValue = {},
                                 std::string_view subKey = {});
    static void SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey = {});

    template <typename T> static std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {})
    {
        return Vovirare::Instance().Core().GetList<T>(bucketKey, subKey);
    }

    template <typename T>
    static void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = {})
    {
        Vovirare::Instance().Core().SetList(bucketKey, value, subKey);
    }

    template <typename K, typename V>
    static std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {})
    {
        return Vovirare::Instance().Core().GetDictionary<K, V>(bucketKey, subKey);
    }

    template <typename K, typename V>
    static void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey = {})
    {
        Vovirare::Instance().Core().SetDictionary(bucketKey, value, subKey);
    }

    static std::int32_t IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey = {},
                                           std::int32_t increment = 1);
    static void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});

    // Flush: every changed bucket is written and the preference store persisted.
    static void Save();

    // Sounds, through Vovirare's audio access; defined by the audio library (src/audio/TovaroAudio.cpp). Channel 2
    // is the effects channel and 1 the music channel (VXAudio::AudioManager::CHANNEL_SFX, CHANNEL_MUSIC).
    static void PlaySFX(const VXAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                        bool looping = false, platform::Callback<> callback = {}, std::int32_t channel = 2,
                        float pitch = 1.0f);
    static void PlayMusic(const VXAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                          bool looping = false, platform::Callback<> callback = {}, std::int32_t channel = 1,
                          float pitch = 1.0f);
    static void PlayOneShotSFX(const VXAudio::AudioClipReference& clip, float volume = 1.0f, std::int32_t channel = 2,
                               float pitch = 1.0f);
    // Sounds of the world: overlapping one-shots and loops on the effects channel's voices.
    static void PlayEffectSFX(const VXAudio::AudioClipReference& clip, float volume = 1.0f, float pitch = 1.0f);
    static int StartLoopSFX(const VXAudio::AudioClipReference& clip, float volume = 1.0f);
    static void SetLoopVolumeSFX(int loop, float volume);
    static void StopLoopSFX(int loop);
    static void StopSFX(std::int32_t channel);
    static void SetChannelVolume(std::int32_t channel, float volume);
    static void SetChannelVolumeInTime(std::int32_t channel, float volume, float time);
    // One haptic pulse through Vovirare's haptics access; defined by the haptics library
    // (src/haptics/TovaroHaptics.cpp).
    static void TriggerHaptics(VXHaptics::Haptics::HapticType type);

    // The framework's information pop-up, through the core access; defined by the pop-up library
    // (src/ui/popups/ShowPopUpInfo.cpp).
    static void ShowPopUpInfo(platform::Callback<> closedCallback = {}, std::string_view overrideBodyText = {});
};
} // namespace VXCore
