/*
 * Checks how replay text is parsed into timed input events. The first test feeds malformed input
 * and compares the whole error message, which names the file and, where one is to blame, the event
 * and field. The second parses a good replay and checks the order of its events, their conversion
 * from seconds to frames and the frame the run ends on.
 */
#include "platform/input/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Replay;

namespace
{
// The frame length given to the parser, which turns seconds into frames: 0.5 s comes to frame 30.
constexpr float DT = 1.0f / 60.0f;

// Makes balanced lists inside lists: a depth of 2 gives [[]]. The text is well formed, so only its
// depth can be the reason to refuse it.
std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
} // namespace

TEST(Replay, BadFilesAreRefusedNamingTheEventAndField)
{
    // Pairs of input text and the exact error expected. The cases cover a wrong top-level shape,
    // deep nesting, wrong types, and numbers out of range. 4294967297 is 2^32 + 1, which would
    // wrap to the valid frame 1 if it were cut to 32 bits before the range check. Event frames
    // start at 1, but endFrame may be 0, so its message names a different range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5", "r.json: expected {\"events\": [...]}"},
        {R"({"events": {"frame": 1}})", "r.json: expected {\"events\": [...]}"},
        {"{\"events\": " + Nested(100000) + "}", "r.json: nests deeper than 128 levels"},
        {R"({"events": [{"frame": 1, "action": "tap", "target": 5}]})",
         "r.json: event 0: field 'target': expected text, found a number"},
        {R"({"events": [{"frame": 1, "action": ["tap"], "target": "Pin"}]})",
         "r.json: event 0: field 'action': expected text, found a list"},
        {R"({"events": [{"frame": 1, "action": "key", "key": "A", "down": "yes"}]})",
         "r.json: event 0: field 'down': expected true or false, found a string"},
        {R"({"events": [{"frame": 1, "action": "key", "key": 65}]})",
         "r.json: event 0: field 'key': expected text, found a number"},
        {R"({"events": [{"frame": 0, "action": "tap", "target": "Pin"}]})",
         "r.json: event 0: field 'frame': expected a whole number of frames from 1 to 1000000000, found 0 (the first "
         "frame is 1)"},
        {R"({"events": [{"frame": 4294967297, "action": "tap", "target": "Pin"}]})",
         "r.json: event 0: field 'frame': expected a whole number of frames from 1 to 1000000000, found 4294967297 "
         "(the first frame is 1)"},
        {R"({"events": [{"frame": 2.5, "action": "tap", "target": "Pin"}]})",
         "r.json: event 0: field 'frame': expected a whole number of frames from 1 to 1000000000, found 2.5 (the first "
         "frame is 1)"},
        {R"({"events": [{"seconds": -1, "action": "tap", "target": "Pin"}]})",
         "r.json: event 0: field 'seconds': expected seconds from 0 up to 1000000000 frames, found -1"},
        {R"({"events": [{"seconds": 1e300, "action": "tap", "target": "Pin"}]})",
         "r.json: event 0: field 'seconds': expected seconds from 0 up to 1000000000 frames, found 1e+300"},
        {R"({"events": [{"seconds": "soon", "action": "tap", "target": "Pin"}]})",
         "r.json: event 0: field 'seconds': expected a number of seconds, found a string"},
        {R"({"events": [{"frame": 1, "action": "press", "position": [1e300, 0]}]})",
         "r.json: event 0: field 'position': expected [x, y] in pixels"},
        {R"({"events": [], "endFrame": -5})",
         "r.json: field 'endFrame': expected a whole number of frames from 0 to 1000000000, found -5"},
        {R"({"events": [], "endSeconds": -0.5})",
         "r.json: field 'endSeconds': expected seconds from 0 up to 1000000000 frames, found -0.5"},
        {R"({"events": [], "endSeconds": 1e20})",
         "r.json: field 'endSeconds': expected seconds from 0 up to 1000000000 frames, found 1e+20"},
    };
    for (const auto& [text, expected] : cases)
    {
        // Cut to 80 characters because the nesting case is over 200000 characters long and would
        // flood a failure report.
        SCOPED_TRACE(text.substr(0, 80));
        // Fresh for each case, so an error left by one case cannot satisfy the next.
        Replay replay;
        std::string error;
        EXPECT_FALSE(Replay::Parse(text, "r.json", DT, replay, error));
        // Compares the complete text, so any change to a message's wording in the parser needs the
        // same change in the table.
        EXPECT_EQ(error, expected);
    }
}

TEST(Replay, EventsAreDueAtTheirFramesAndTheRunEndsAfterTheLast)
{
    Replay replay;
    std::string error;
    // The events are listed out of order on purpose: the first falls on frame 30 (0.5 s at 60
    // frames a second) and the second on frame 3. One gives its time in seconds and the other in
    // frames, so both forms are compared on the same scale.
    ASSERT_TRUE(Replay::Parse(R"({"events": [{"seconds": 0.5, "action": "tap", "target": "Pin"},
                                             {"frame": 3, "action": "key", "key": "A", "down": false}],
                                  "endFrame": 40})",
                              "r.json", DT, replay, error))
        << error;
    // Stops here on a wrong count, since the checks below index both events.
    ASSERT_EQ(replay.Events().size(), 2u);
    // The key event was written second but comes first, because events are ordered by frame.
    EXPECT_EQ(replay.Events()[0].frame, 3);
    EXPECT_FALSE(replay.Events()[0].down);
    EXPECT_EQ(replay.Events()[1].frame, 30);
    // The explicit endFrame of 40 lies past the last event at 30 and sets the end of the run.
    EXPECT_EQ(replay.LastFrame(), 40);
}
