/*
 * Tests the life of a pop-up from opening to the moment its node is gone, using the information
 * pop-up as the example. Tovaro::ShowPopUpInfo opens it from its template, a press on OK or the
 * back button starts the outro, and only then does the caller's callback run and the active count
 * fall. Time advances only through Tick, so frame counts decide what a check sees.
 */
#include "PopUpFixture.h"

#include "core/Tovaro.h"
#include "platform/app/Log.h"
#include "ui/popups/PopUpEvents.h"
#include "ui/popups/PopUpInfo.h"
#include "ui/popups/PopUpSettings.h"

using VXCore::Tovaro;
using VXCore::UI::PopUpBase;
using VXCore::UI::PopUpEvents;
using VXCore::UI::PopUpInfo;

namespace
{
class PopUps : public popup_test::PopUpScene
{
  protected:
    // The information pop-up that is open, if any.
    static PopUpInfo* OpenInfo()
    {
        // Gives null when none is open, which the tests also use to prove that a node is gone.
        // With several open it returns just one of them.
        return platform::FindFirstObjectOfType<PopUpInfo>();
    }
};
} // namespace

TEST_F(PopUps, InformationPopUpShowsTheTemplateTextUnlessOverridden)
{
    struct Case
    {
        const char* overrideText;
        const char* shown;
    };
    for (const Case& c : {Case{"", "No internet connection.\nPlease check your connection and try again."},
                          Case{"Progress saved.", "Progress saved."}})
    {
        SCOPED_TRACE(c.overrideText);
        Tovaro::ShowPopUpInfo({}, c.overrideText);
        PopUpInfo* info = OpenInfo();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->m_bodyText.Get(), nullptr);
        EXPECT_EQ(info->m_bodyText->GetText(), c.shown);
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
        // Destroying the node skips the closing sequence, yet the count must still drop at once.
        // It also leaves the next case with only its own pop-up to find.
        platform::DestroyImmediate(&info->GetNode());
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    }
}

TEST_F(PopUps, ClosingPlaysTheOutroThenCallsBackOnceAndCountsUntilTheNodeGoes)
{
    std::vector<std::string> events;
    const auto shown = platform::Callback<int>::Lambda([&](int n) { events.push_back("shown " + std::to_string(n)); });
    const auto closed = platform::Callback<>::Lambda([&] { events.push_back("closed"); });
    const auto count = platform::Callback<int>::Lambda([&](int n) { events.push_back("count " + std::to_string(n)); });
    // The callbacks are kept in variables because Unsubscribe needs the same ones again.
    PopUpEvents::PopUpShown().Subscribe(shown);
    PopUpEvents::PopUpClosed().Subscribe(closed);
    PopUpEvents::PopUpCountChanged().Subscribe(count);

    int callbacks = 0;
    Tovaro::ShowPopUpInfo(platform::Callback<>::Lambda([&] { ++callbacks; }), {});
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    Tick(20);
    Tap("OkButton");
    PopUpInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsClosing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1) << "still open during its outro";
    // Tries to close the pop-up twice more during the outro. These two calls take four frames, and
    // with the Tick(12) below the outro has sixteen frames, 0.25 s, to finish.
    Tap("OkButton");
    PressBackButton();
    EXPECT_EQ(callbacks, 0);
    Tick(12);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(OpenInfo(), nullptr);
    EXPECT_FALSE(PopUpBase::IsTherePopupActive());
    EXPECT_EQ(m_audio.played, (std::vector<std::string>{"ButtonNegative"})) << "one closing sequence only";
    // Each change is announced before the new count: shown, then count 1; closed, then count 0.
    EXPECT_EQ(events, (std::vector<std::string>{"shown 1", "count 1", "closed", "count 0"}));

    // The callbacks refer to locals of this test, so they have to be removed before those go out
    // of scope.
    PopUpEvents::PopUpShown().Unsubscribe(shown);
    PopUpEvents::PopUpClosed().Unsubscribe(closed);
    PopUpEvents::PopUpCountChanged().Unsubscribe(count);
}

TEST_F(PopUps, BackButtonClosesALonePopUpOnly)
{
    Tovaro::ShowPopUpInfo({}, {});
    // Taken before the second pop-up opens, while the search can find only this one.
    PopUpInfo* first = OpenInfo();
    Tovaro::ShowPopUpInfo({}, {});
    PressBackButton();
    EXPECT_FALSE(first->IsClosing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);

    // Leaves a single pop-up open, and the same back button now closes it.
    platform::DestroyImmediate(&first->GetNode());
    PressBackButton();
    ASSERT_NE(OpenInfo(), nullptr);
    EXPECT_TRUE(OpenInfo()->IsClosing());
    Tick(16);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUps, BrokenTemplatesOpenNothingAndSayWhy)
{
    auto log = std::make_shared<platform::CaptureLogSink>();
    platform::Log::AddSink(log);
    EXPECT_EQ(PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/Missing"), nullptr);
    // The template exists but carries another pop-up type, so an instance is made, found
    // unsuitable and removed again.
    EXPECT_EQ(PopUpBase::ShowPopup<VXUserInterface::PopUpSettings>(PopUpInfo::TEMPLATE_PATH), nullptr);
    EXPECT_TRUE(log->Contains("Pop-up template \"Prefabs/Popups/PopUpInfo\" has no VXUserInterface.PopUpSettings"));
    EXPECT_EQ(OpenInfo(), nullptr) << "the half-opened template is gone";

    // ShowPopUpInfo opens its pop-up through this component. Without it the call must log the
    // reason and leave the count at zero.
    platform::DestroyImmediate(platform::FindFirstObjectOfType<VXCore::UI::CoreUIInterface>());
    Tovaro::ShowPopUpInfo({}, {});
    EXPECT_TRUE(log->Contains("ShowPopUpInfo: no CoreUIInterface"));
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // The log is shared by the whole program, so the sink would otherwise go on collecting
    // messages from later tests.
    platform::Log::RemoveSink(log);
}

TEST_F(PopUps, PopUpWhoseAnimatorCannotPlayTheOutroClosesAtOnce)
{
    int callbacks = 0;
    Tovaro::ShowPopUpInfo(platform::Callback<>::Lambda([&] { ++callbacks; }), {});
    Tick();
    PopUpInfo* info = OpenInfo();
    // With the animator stopped, no outro will ever report its end, and waiting for one would
    // leave the pop-up open for good.
    info->GetComponent<VXCore::UI::UIAnimator>()->StopAnimator();
    info->OnClosedPopUpPressed();
    // No tick has run since the close, so the callback must have come from inside the call itself.
    EXPECT_EQ(callbacks, 1);
    Tick();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}
