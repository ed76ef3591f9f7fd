#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace audiotest
{
// Exactly representable, and a divisor of every clip length used in the tests.
constexpr float DT = 1.0f / 64.0f;

inline std::shared_ptr<platform::AudioClip> MakeTone(int64_t samples, int rate = 44100, double hertz = 440.0,
                                                     const std::string& name = "Tone")
{
    std::vector<int16_t> data(static_cast<size_t>(samples));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] =
            static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * hertz * static_cast<double>(i) / rate)));
    return std::make_shared<platform::AudioClip>(name, std::move(data), 1, rate);
}

inline void Tick(platform::Engine& engine, int frames)
{
    for (int i = 0; i < frames; ++i)
        engine.Tick(DT);
}

// Tests run on OpenAL Soft's null back end, so no speaker or sound server is needed and none is disturbed.
class AudioTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::AudioSystem::PreferBackEnds("null");
    }
    void TearDown() override
    {
        platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
    static void UseTestAssets()
    {
        platform::Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/audio/assets");
    }
};
} // namespace audiotest
