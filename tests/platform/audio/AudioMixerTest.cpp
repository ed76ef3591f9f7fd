/*
 * Checks a mixer's group tree, its snapshots and its refusal of settings that contradict each
 * other. The first three tests share the three-group mixer from MakeMixer, switch it with
 * TransitionTo and compare each group's own volume in listed order. A transition of zero seconds
 * shows at once, while a timed one moves on as an Engine ticks. The last two tests work on bad
 * settings, given straight to Build or read from data files, and compare the wording of the error.
 */
#include "platform/audio/AudioMixer.h"

#include "AudioTestSupport.h"

#include "platform/time/Time.h"

using namespace platform;
using namespace audiotest;

namespace
{
class AudioMixerTest : public AudioTest
{
};

std::shared_ptr<AudioMixer> MakeMixer()
{
    auto mixer = std::make_shared<AudioMixer>();
    // Each entry is a name and its parent. Master has to come first, because Build refuses a
    // parent that is not listed before its child.
    mixer->m_groups = {{"Master", ""}, {"Music", "Master"}, {"SFX", "Master"}};
    // A snapshot lists just the groups that differ from full volume, so "All" lists none, and
    // "Music" silences SFX in order to leave the music alone.
    mixer->m_snapshots = {{"All", {}},
                          {"None", {{"Music", 0.0f}, {"SFX", 0.0f}}},
                          {"Music", {{"SFX", 0.0f}}},
                          {"SFX", {{"Music", 0.0f}}},
                          {"Half", {{"Master", 0.5f}, {"Music", 0.5f}}}};
    std::string error;
    // This is an EXPECT because a fatal ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(mixer->Build(error)) << error;
    return mixer;
}

// Gives each group's own volume, not the product with its parents: under "Half" SFX reads 1 here
// although its effective gain is 0.5.
std::vector<float> Volumes(const AudioMixer& mixer)
{
    std::vector<float> out;
    for (const auto& g : mixer.Groups())
        out.push_back(g->Volume());
    return out;
}
} // namespace

TEST_F(AudioMixerTest, GroupsKeepTheirListedOrderAndPaths)
{
    auto mixer = MakeMixer();
    std::vector<std::string> paths;
    for (const auto& g : mixer->FindMatchingGroups(""))
        paths.push_back(g->Path() + "#" + std::to_string(g->Index()));
    // The index after the # follows the order of m_groups, and the path joins the names from the
    // top of the tree down.
    EXPECT_EQ(paths, (std::vector<std::string>{"Master#0", "Master/Music#1", "Master/SFX#2"}));
    ASSERT_EQ(mixer->FindMatchingGroups("SFX").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Voices").size(), 0u);
}

TEST_F(AudioMixerTest, SnapshotSetsEveryGroupTogetherAndGainsMultiplyDownTheTree)
{
    auto mixer = MakeMixer();
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "All"); // a mixer starts at its first snapshot
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{1.0f, 1.0f, 1.0f}));

    // No Engine exists in this test, so a transition of zero seconds has to take effect inside the
    // call.
    mixer->FindSnapshot("None")->TransitionTo(0.0f);
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{1.0f, 0.0f, 0.0f}));
    // Coming straight after "None", this also shows that a snapshot replaces the one before: SFX
    // was at 0 and returns to 1.
    mixer->FindSnapshot("Half")->TransitionTo(0.0f);
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{0.5f, 0.5f, 1.0f})); // unlisted groups are at 1
    // Music is 0.5 under a Master of 0.5, which makes 0.25. SFX is 1 under the same Master, which
    // makes 0.5.
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->EffectiveGain(), 0.25f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("SFX")->EffectiveGain(), 0.5f);
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Half");
}

TEST_F(AudioMixerTest, TimedTransitionMovesAllGroupsLinearlyOverUnscaledTime)
{
    Engine engine;
    auto mixer = MakeMixer();
    Time::timeScale = 0.0f; // the mixer is on the audio clock, which a paused game does not stop
    mixer->FindSnapshot("None")->TransitionTo(0.5f);
    EXPECT_TRUE(mixer->InTransition());
    // 16 frames of 1/64 s are 0.25 s, half of the transition, so a fall from 1 to 0 stands at 0.5.
    // These values are exact in binary, so the vectors can be compared with ==.
    Tick(engine, 16);
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{1.0f, 0.5f, 0.5f}));
    Tick(engine, 16);
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer->InTransition());
    // timeScale is static and would carry over into later tests of the same process.
    Time::timeScale = 1.0f;
}

TEST_F(AudioMixerTest, ContradictorySettingsAreRefusedWithTheReason)
{
    struct Case
    {
        const char* name;
        std::vector<AudioMixerGroupSettings> groups;
        std::vector<AudioMixerSnapshotSettings> snapshots;
        const char* error;
    };
    // Each case breaks one rule, and the message starts with the list and index of the offending
    // entry: the twin of m_groups[0] is reported as m_groups[1].
    const Case cases[] = {
        {"unnamed group", {{"", ""}}, {}, "m_groups[0]: a group needs a name"},
        {"twin groups", {{"Master", ""}, {"Master", ""}}, {}, "m_groups[1]: a second group named \"Master\""},
        {"parent listed later",
         {{"Music", "Master"}, {"Master", ""}},
         {},
         "m_groups[0]: parent \"Master\" is not a group listed before it"},
        {"unknown group in snapshot",
         {{"Master", ""}},
         {{"All", {{"Voices", 1.0f}}}},
         "m_snapshots[0] (\"All\"): no group named \"Voices\""},
        {"negative volume",
         {{"Master", ""}},
         {{"All", {{"Master", -1.0f}}}},
         "m_snapshots[0] (\"All\"): volume of \"Master\" must be between 0 and 16"},
        {"twin snapshots", {{"Master", ""}}, {{"A", {}}, {"A", {}}}, "m_snapshots[1]: a second snapshot named \"A\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new mixer for each case keeps the settings of one out of the next.
        AudioMixer mixer;
        mixer.m_groups = c.groups;
        mixer.m_snapshots = c.snapshots;
        std::string error;
        EXPECT_FALSE(mixer.Build(error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(AudioMixerTest, DataFilesNameTheMixerAndTheBrokenReference)
{
    UseTestAssets();
    Engine engine;
    std::string error;
    EXPECT_EQ(Resources::LoadAsset("Audio/MixerWithUnknownGroup", &error), nullptr);
    EXPECT_NE(error.find("Resources/Audio/MixerWithUnknownGroup.json"), std::string::npos) << error;
    EXPECT_NE(error.find("no group named \"Voices\""), std::string::npos) << error;

    // Here the mixer itself loads and the lookup of the group in it fails, so the message names
    // the component's field, the mixer and the group.
    EXPECT_EQ(Resources::Instantiate("Prefabs/SpeakerWithUnknownGroup", nullptr, false, &error), nullptr);
    EXPECT_NE(error.find("field 'm_outputGroup'"), std::string::npos) << error;
    EXPECT_NE(error.find("mixer \"Audio/TestMixer\" has no group named \"Voices\""), std::string::npos) << error;
}
