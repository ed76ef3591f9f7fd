/*
 * Checks a typewriter effect that reveals a message in a Text one character per pause, with a blip
 * on every second character and a callback once the message is done. The first character appears
 * inside SetText and the later ones during engine ticks, so tests alternate calls with frames of a
 * known length and compare the visible text. WriterFixture counts blips through the shared
 * TalkBlip::Played event, and its Steps records each distinct text until the callback comes. The
 * last test uses an audio scene instead, to follow a blip to the clip that is played.
 */
#include "kit/motion/TextWriter.h"

#include "MotionTestSupport.h"

#include "audio/AudioTestScene.h"
#include "kit/motion/TalkBlip.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using VXGameplay::TalkBlip;
using VXGameplay::TextWriter;

namespace
{
constexpr float HALF_FRAME = 1.0f / 128.0f; // two of these pass the default 0.015 s pause
// One frame is 0.015625 s, just over one pause and well under two, so it types one character.
// Fractions that are powers of two add up without rounding error.
constexpr float FRAME = 1.0f / 64.0f;

struct WriterFixture
{
    Engine engine;
    Node* node = Node::Create("Bubble");
    Text& text = node->AddComponent<Text>();
    TextWriter& writer = node->AddComponent<TextWriter>();
    int blips = 0;
    // Kept as a member because the same callback object is needed again to unsubscribe.
    Callback<> blipCounter = Callback<>::Lambda([this] { ++blips; });

    WriterFixture()
    {
        engine.Tick(FRAME);
        TalkBlip::Played.Subscribe(blipCounter);
    }
    ~WriterFixture()
    {
        // The event is shared and outlives the fixture. A callback left on it would write to a
        // destroyed counter at the next blip.
        TalkBlip::Played.Unsubscribe(blipCounter);
    }

    // The text after each step until the message is typed.
    std::vector<std::string> Steps(const std::string& message)
    {
        bool done = false;
        writer.SetText(message, [&] { done = true; });
        // SetText has already typed the first character, so the list starts with the text as it
        // stands right after the call.
        std::vector<std::string> shown{text.GetText()};
        // The limit of 200 frames ends the loop even if the callback does not come. Frames that
        // change nothing, such as the last pause, add no entry.
        for (int i = 0; i < 200 && !done; ++i)
        {
            engine.Tick(FRAME);
            if (text.GetText() != shown.back())
                shown.push_back(text.GetText());
        }
        return shown;
    }
};
} // namespace

TEST(TextWriter, TypesALetterPerPauseAndCallsBackOnePauseAfterTheLast)
{
    WriterFixture f;
    int calls = 0;
    f.writer.SetText("Hi", [&] { ++calls; });
    EXPECT_EQ(f.text.GetText(), "H");
    f.engine.Tick(HALF_FRAME);
    EXPECT_EQ(f.text.GetText(), "H");
    f.engine.Tick(HALF_FRAME);
    EXPECT_EQ(f.text.GetText(), "Hi");
    EXPECT_EQ(calls, 0);
    // Two more half frames complete the pause after the last letter, and that is when the callback
    // is due. The full frame after it shows that it is not repeated.
    f.engine.Tick(HALF_FRAME);
    f.engine.Tick(HALF_FRAME);
    EXPECT_EQ(calls, 1);
    f.engine.Tick(FRAME);
    EXPECT_EQ(calls, 1);
}

TEST(TextWriter, OneLetterSpansAppearWholeAndOtherMarkupLetterByLetter)
{
    struct Case
    {
        const char* message;
        bool richText;
        // Empty means the message is expected character by character, markup included.
        std::vector<std::string> steps;
    };
    // The cases vary what lets a span appear whole: rich text switched on, a tag name of one
    // letter, and a closing tag with the same letter. When one of these is missing, the markup is
    // typed like ordinary text.
    const std::vector<Case> cases{
        {"a<b>bold</b>c", true, {"a", "a<b>bold</b>", "a<b>bold</b>c"}},
        // The closing tag's last character may be any character.
        {"<i>x</i!", true, {"<i>x</i!"}},
        {"<color=red>x</color>", true, {}},
        {"a<b>bold</b>c", false, {}},
        {"<b>open", true, {}},
        {"<b>x</i>", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.message) + (c.richText ? " rich" : " plain"));
        WriterFixture f;
        f.text.m_richText = c.richText;
        std::vector<std::string> steps = f.Steps(c.message);
        if (!c.steps.empty())
        {
            EXPECT_EQ(steps, c.steps);
            continue;
        }
        // Character by character, markup included.
        const std::string message = c.message;
        // These messages are plain ASCII, so one step per character equals one step per byte.
        ASSERT_EQ(steps.size(), message.size());
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i], message.substr(0, i + 1));
    }
}

TEST(TextWriter, MultiByteCharactersAreTypedWhole)
{
    WriterFixture f;
    // Each of the two Chinese characters takes three bytes in UTF-8; typing by bytes would add
    // steps that show a broken character.
    EXPECT_EQ(f.Steps("张伟!"), (std::vector<std::string>{"张", "张伟", "张伟!"}));
    // A character outside the basic plane is one step, never half of it.
    EXPECT_EQ(f.Steps("a\xF0\x9F\x98\x80"), (std::vector<std::string>{"a", "a\xF0\x9F\x98\x80"}));
}

TEST(TextWriter, BlipsOnEverySecondCharacterAndCarriesThePhaseOver)
{
    WriterFixture f;
    f.Steps("abc");
    EXPECT_EQ(f.blips, 1); // on "b"
    f.Steps("de");
    EXPECT_EQ(f.blips, 2); // on "d": the phase carried over
    // A span counts as one character.
    f.Steps("<b>xyz</b>q");
    // Counted across the three messages, the blips fall on characters 2, 4 and 6: "b", "d" and the
    // span. The "q" is the seventh and stays silent.
    EXPECT_EQ(f.blips, 3); // on the whole span
}

TEST(TextWriter, ClearMessageEmptiesTheTextAndTypingGoesOn)
{
    WriterFixture f;
    f.writer.SetText("abc");
    f.engine.Tick(FRAME);
    EXPECT_EQ(f.text.GetText(), "ab");
    // Clearing empties the display but not the writer's place in the message. The next step
    // appends "c" to the empty text and does not bring "ab" back.
    f.writer.ClearMessage();
    EXPECT_EQ(f.text.GetText(), "");
    f.engine.Tick(FRAME);
    EXPECT_EQ(f.text.GetText(), "c");
}

TEST(TextWriter, EmptyMessageCallsBackInsideSetText)
{
    WriterFixture f;
    // Old text is put in first, so that the empty result can be credited to SetText.
    f.text.SetText("old");
    int calls = 0;
    f.writer.SetText("", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.text.GetText(), "");
}

TEST(TextWriter, FinishMessageAndANewMessageNeverCallTheInterruptedCallback)
{
    WriterFixture f;
    int first = 0;
    f.writer.SetText("hello", [&] { ++first; });
    // Finishing shows the whole message at once and drops its callback. The ten frames that follow
    // are enough for the remaining letters, so typing that was still running would show up.
    f.writer.FinishMessage();
    EXPECT_EQ(f.text.GetText(), "hello");
    for (int i = 0; i < 10; ++i)
        f.engine.Tick(FRAME);
    EXPECT_EQ(f.text.GetText(), "hello");
    EXPECT_EQ(first, 0);

    int second = 0;
    f.writer.SetText("abc", [&] { ++first; });
    // The second message replaces the first before a frame has passed. No letter of "abc" may
    // remain, and the second callback alone is due.
    f.writer.SetText("xy", [&] { ++second; });
    for (int i = 0; i < 10; ++i)
        f.engine.Tick(FRAME);
    EXPECT_EQ(f.text.GetText(), "xy");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(TextWriter, DisablingTheWriterStopsTyping)
{
    WriterFixture f;
    int calls = 0;
    f.writer.SetText("abc", [&] { ++calls; });
    // "a" was typed inside SetText. Disabling the writer ends the typing there, and the callback
    // is not made either.
    f.writer.SetEnabled(false);
    for (int i = 0; i < 10; ++i)
        f.engine.Tick(FRAME);
    EXPECT_EQ(f.text.GetText(), "a");
    EXPECT_EQ(calls, 0);
}

namespace
{
// GoogleTest names a TEST_F suite after its fixture class and does not allow TEST and TEST_F in
// one suite, so the audio scene gets a name of its own here.
class TextWriterSound : public audio_test::AudioScene
{
};
} // namespace

TEST_F(TextWriterSound, TheBlipPlaysTheTalkClipOnTheEffectsChannel)
{
    StartManager();
    platform::Node* node = platform::Node::Create("Bubble");
    node->AddComponent<platform::Text>();
    auto& writer = node->AddComponent<VXGameplay::TextWriter>();
    writer.m_sound = false;
    writer.SetText("ab");
    platform::AudioSource& effects = Source(VXAudio::AudioManager::CHANNEL_SFX);
    // "a" is the first character and gives no blip; "b", typed during the next tick, is the second
    // and starts the clip.
    EXPECT_FALSE(effects.IsPlaying());
    Tick(1);
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_EQ(effects.PlayingClip(), m_audio.List().Talk.audioClip);
}
