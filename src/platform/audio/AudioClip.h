#pragma once

#include "platform/data/FieldCodec.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
// A sound held in memory: interleaved 16-bit samples at their own rate. Shared by everything that plays it.
class AudioClip final : public Object
{
  public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip() override;

    // The clip "assets/sounds/<name>" (".wav" added when the name has no extension), loaded once and shared
    // while anything holds it; nullptr and error when it is missing, outside the sounds folder or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& name, std::string* error = nullptr);

    const std::string& Name() const
    {
        return m_name;
    }
    int Channels() const
    {
        return m_channels;
    }
    int Frequency() const
    {
        return m_frequency;
    }
    int64_t Samples() const
    {
        return m_channels > 0 ? static_cast<int64_t>(m_data.size()) / m_channels : 0;
    }
    // Seconds at pitch 1.
    double Length() const
    {
        return m_frequency > 0 ? static_cast<double>(Samples()) / m_frequency : 0.0;
    }
    const std::vector<int16_t>& Data() const
    {
        return m_data;
    }
    // Identifies the clip's device buffer for as long as the process runs.
    uint64_t Id() const
    {
        return m_id;
    }

  private:
    std::string m_name;
    std::vector<int16_t> m_data;
    int m_channels;
    int m_frequency;
    uint64_t m_id;
};

// In data files a clip is the name of a file in assets/sounds ("ButtonPositive.wav"), or null for none.
template <> struct FieldCodec<std::shared_ptr<AudioClip>>
{
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx);
};
} // namespace platform
