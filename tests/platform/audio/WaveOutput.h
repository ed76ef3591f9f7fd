#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support
{
// Points OpenAL at its wave back end, writing what the mixer plays to a file in dir; returns that file's path.
// Call before the audio device opens.
inline std::filesystem::path SendAudioToWaveFile(const std::filesystem::path& dir)
{
    const auto output = dir / "out.wav";
    const auto config = dir / "alsoft.conf";
    std::ofstream(config) << "[wave]\nfile = " << output.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);
    return output;
}
} // namespace testing_support
