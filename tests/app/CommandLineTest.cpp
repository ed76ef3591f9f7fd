/*
 * Checks the command-line parser from both sides: a table of refused inputs with the exact message
 * each must give, and one good command line whose values must land in the options. Both tests go
 * through a helper that lays the arguments out as main would receive them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
bool Parse(std::vector<std::string> args, pinflow::Options& options, std::string& error)
{
    // The program name takes index 0 as in a real argv, so the tests list only the options.
    args.insert(args.begin(), "pinflow");
    // These pointers lead into the strings of args, so they are gathered after the insert, which
    // may move the strings. args is a by-value copy that outlives the call and gives the parser
    // writable characters.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return pinflow::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}
} // namespace

TEST(CommandLine, BadValuesAreRefusedNamingTheOption)
{
    // Messages must match in full. A missing value and an empty one read differently, and
    // "--frame" must not pass as short for "--frames". The frame limit depends on both time
    // options: 3000000 seconds at 0.001 a frame make 3000000000 frames, more than a 32-bit int
    // holds.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--seconds", "nan"}, "--seconds: expected a number of seconds, got \"nan\""},
        {{"--seconds", "inf"}, "--seconds: expected a number of seconds, got \"inf\""},
        {{"--seconds", "-1"}, "--seconds: expected a number of seconds, got \"-1\""},
        {{"--seconds", "1e300"}, "--seconds: 1e+300 seconds are more frames than a run can count"},
        {{"--dt", "0.001", "--seconds", "3000000"}, "--seconds: 3e+06 seconds are more frames than a run can count"},
        {{"--dt", "nan"}, "--dt: expected seconds between 0 and 1, got \"nan\""},
        {{"--frames", "-3"}, "--frames: expected a whole number of frames, got \"-3\""},
        {{"--frames", "99999999999"}, "--frames: expected a whole number of frames, got \"99999999999\""},
        {{"--data-dir", ""}, "--data-dir needs a value, got an empty one"},
        {{"--scene", ""}, "--scene needs a value, got an empty one"},
        {{"--replay", ""}, "--replay needs a value, got an empty one"},
        {{"--log-file", ""}, "--log-file needs a value, got an empty one"},
        {{"--assets", ""}, "--assets needs a value, got an empty one"},
        {{"--seed", "-1"}, "--seed: expected a whole number, got \"-1\""},
        {{"--window", "100000x5"}, "--window: expected WIDTHxHEIGHT such as 540x960, got \"100000x5\""},
        {{"--screenshot-every", "0"}, "--screenshot-every: expected a whole number above 0, got \"0\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--frame", "3"}, "unknown argument \"--frame\""},
    };
    for (const auto& [args, expected] : cases)
    {
        // The trace shows the first argument, which is "--dt" in the case where "--seconds" is the
        // option refused.
        SCOPED_TRACE(args.front());
        // Fresh options and error text for each case, so nothing left by one case can satisfy the
        // next.
        pinflow::Options options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error));
        EXPECT_EQ(error, expected);
    }
}

TEST(CommandLine, GoodValuesAreTaken)
{
    pinflow::Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--dt", "0.02", "--seconds", "2.5", "--scene", "Final02", "--data-dir", "saves"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    // 0.02 has no exact binary form, so it is compared with a float's tolerance; 2.5 is exact and
    // can be compared directly.
    EXPECT_FLOAT_EQ(options.dt, 0.02f);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.scene, "Final02");
    EXPECT_EQ(options.dataDir, "saves");
}
