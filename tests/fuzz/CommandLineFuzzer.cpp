// Feeds arbitrary bytes to the command-line parser as arguments separated by NUL bytes. Parsing must never crash,
// and what it accepts must be a run the game can make: a time step and a length it can count, a window it can open.
#include "app/CommandLine.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"pinflow"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i)
    {
        if (data[i] == 0)
        {
            args.push_back(current);
            current.clear();
        }
        else
            current.push_back(static_cast<char>(data[i]));
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());

    pinflow::Options options;
    std::string error;
    if (!pinflow::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error))
    {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const bool sound = options.dt > 0.0f && options.dt <= 1.0f && (!options.frames || *options.frames >= 0) &&
                       (!options.seconds || (std::isfinite(*options.seconds) && *options.seconds >= 0.0 &&
                                             *options.seconds / options.dt < std::numeric_limits<int>::max())) &&
                       options.windowWidth >= 64 && options.windowHeight >= 64;
    if (!sound)
        __builtin_trap();
    return 0;
}
