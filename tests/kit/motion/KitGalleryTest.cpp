/*
 * Plays through the kit gallery scene with simulated swipes and reads the result from the nodes
 * and texts on its three pages. The fixture clears the static ranking, name and input state, loads
 * the scene and ticks it at 60 frames a second. Tests then swipe to a page, let frames pass and
 * look nodes up by path, hidden ones included. Page order matters: every test starts on page 1,
 * and a swipe to the left goes forward.
 */
#include "MotionTestSupport.h"

#include "kit/motion/Pool.h"
#include "kit/motion/RandomAINameManager.h"
#include "kit/motion/RankedPlayer.h"
#include "kit/motion/Ranking.h"
#include "kit/motion/RankingCell.h"
#include "kit/motion/TimerWidget.h"
#include "kit/motion/gallery/PoolGalleryRow.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace
{
constexpr float DT = 1.0f / 60.0f;

// The shipped kit gallery scene, loaded as the game would and driven frame by frame.
class KitGallery : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // This state is static and outlives the engine, so it is cleared before the scene loads as
        // well as after the test. Otherwise one test's ranking would leak into the next.
        VXCore::SceneSingleton<VXGameplay::Ranking>::ResetStaticState();
        VXGameplay::Ranking::Clear();
        VXGameplay::RandomAINameManager::ResetLists();
        Input::Reset();
        m_engine.RequestLoad("KitGallery", LoadSceneMode::Single);
        // The load is only requested above; these ticks carry it out, and the tests look up nodes
        // straight afterwards.
        Frames(2);
    }
    void TearDown() override
    {
        Input::Reset();
        VXGameplay::Ranking::Clear();
        VXCore::SceneSingleton<VXGameplay::Ranking>::ResetStaticState();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_engine.Tick(DT);
    }
    // A horizontal swipe of the finger by `dx` pixels, quick unless it is given `frames` to take.
    void Swipe(float dx, int frames = 2)
    {
        // The swipe is centred on x = 270: a dx of -250 presses at 395 and releases at 145. No
        // move is queued, so the end position arrives with the release.
        Input::QueuePointer(Input::PointerAction::Press, Vector2(270 - dx / 2, 300));
        Frames(frames);
        Input::QueuePointer(Input::PointerAction::Release, Vector2(270 + dx / 2, 300));
        Frames(1);
    }
    // Hidden pages included, unlike the engine's look-up of active nodes.
    Node& Find(const std::string& path) const
    {
        // The part before the first slash names a root and the rest is searched below it. Without
        // a slash the whole path is the root's name. The first match in the loaded scenes wins.
        const size_t slash = path.find('/');
        Node* node = nullptr;
        for (Scene* scene : m_engine.LoadedScenes())
            for (Node* root : scene->Roots())
                if (!node && root->name == path.substr(0, slash))
                    node = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        EXPECT_NE(node, nullptr) << path;
        // A failed look-up is reported above, and this empty node then lets the test go on without
        // a null reference.
        static Node missing("missing");
        return node ? *node : missing;
    }
    std::string TextOf(const std::string& path)
    {
        Text* text = Find(path).GetComponent<Text>();
        return text ? text->GetText() : "<no text>";
    }

    Engine m_engine;
};
} // namespace

TEST_F(KitGallery, FirstPageShowsTheWorldRowsWorking)
{
    EXPECT_NE(TextOf("Canvas/Header/Title").find("(1/3)"), std::string::npos);
    EXPECT_FALSE(Find("Canvas/MotionUIRows").ActiveSelf());

    auto* line = Find("MotionWorldRows/Spline/Drawer/LineRender").GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 101);
    EXPECT_EQ(Find("MotionWorldRows/Spline/Placer").ChildCount(), 6u);
    EXPECT_EQ(Find("MotionWorldRows/Pattern/Platform").ChildCount(), 2u); // a line per position movement

    const Vector3 moverStart = Find("MotionWorldRows/Tweens/Mover").Position();
    const Vector3 riderStart = Find("MotionWorldRows/Spline/Rider").Position();
    const Vector3 platformStart = Find("MotionWorldRows/Pattern/Platform").Position();
    // One second of play, enough for the mover, the rider and the platform each to have left their
    // start.
    Frames(60);
    EXPECT_NE(Find("MotionWorldRows/Tweens/Mover").Position(), moverStart);
    EXPECT_NE(Find("MotionWorldRows/Spline/Rider").Position(), riderStart);
    EXPECT_NE(Find("MotionWorldRows/Pattern/Platform").Position(), platformStart);

    auto* poolRow = Find("MotionWorldRows/Pool").GetComponent<VXGameplay::PoolGalleryRow>();
    ASSERT_NE(poolRow, nullptr);
    ASSERT_NE(poolRow->GetPool(), nullptr);
    int activeSparks = 0;
    // The pool's children include inactive ones, so only the active sparks are counted.
    for (Node* spark : Find("MotionWorldRows/Pool").Children())
        activeSparks += spark->ActiveSelf() ? 1 : 0;
    EXPECT_GT(activeSparks, 0);
}

TEST_F(KitGallery, SwipesTurnThePagesAndAreReadOut)
{
    Swipe(-250);
    EXPECT_EQ(TextOf("Canvas/Header/Swipe"), "Swipe 1: left, on a page") << "the way the finger went";
    EXPECT_NE(TextOf("Canvas/Header/Title").find("(2/3)"), std::string::npos);
    EXPECT_FALSE(Find("MotionWorldRows").ActiveSelf());
    EXPECT_TRUE(Find("Canvas/MotionUIRows").ActiveSelf());
    Swipe(-250);
    EXPECT_NE(TextOf("Canvas/Header/Title").find("(3/3)"), std::string::npos);
    EXPECT_TRUE(Find("Canvas/ProgressionPage").ActiveSelf()) << "the progression kit's page";
    EXPECT_FALSE(Find("Canvas/MotionUIRows").ActiveSelf());
    // Two swipes back lead from page 3 to page 1. The read-out counts swipes in both directions,
    // hence number 4.
    Swipe(250);
    Swipe(250);
    EXPECT_EQ(TextOf("Canvas/Header/Swipe"), "Swipe 4: right, back a page");
    EXPECT_NE(TextOf("Canvas/Header/Title").find("(1/3)"), std::string::npos);
}

TEST_F(KitGallery, AnUnhurriedSwipeTurnsThePageAndATapDoesNot)
{
    const int frames = static_cast<int>(0.4f / DT); // a 0.4 s swipe across 40 % of the screen
    Swipe(-220, frames);
    EXPECT_NE(TextOf("Canvas/Header/Title").find("(2/3)"), std::string::npos);
    // This takes as long as the swipe before it but covers only 10 pixels, so distance alone
    // decides that the page stays.
    Swipe(-10, frames);
    EXPECT_NE(TextOf("Canvas/Header/Title").find("(2/3)"), std::string::npos) << "too short to be a swipe";
}

TEST_F(KitGallery, SecondPageTypesCountsRanksAndFollows)
{
    Swipe(-250);
    // These 2.5 s let the first timer action fire while the clock still shows the same second.
    Frames(150);
    const std::string message = TextOf("Canvas/MotionUIRows/Text/Message");
    EXPECT_FALSE(message.empty());
    // The message is typed out gradually, so whatever is shown must be a beginning of the full
    // sentence. An empty text would pass this too, which is why it is ruled out first.
    EXPECT_EQ(std::string("Pull the <b>right</b> pin first!").rfind(message, 0), 0u) << message;

    EXPECT_EQ(TextOf("Canvas/MotionUIRows/Timer/Clock"), "00:07");
    EXPECT_EQ(TextOf("Canvas/MotionUIRows/Timer/Status"), "Action fired at 00:07");

    // Three fixed cells in descending points, rivals named from the restricted list.
    const auto& restricted = VXGameplay::RandomAINameManager::NameListRestricted();
    // Starts far above the points expected, so the first cell passes; equal points in neighbouring
    // cells are allowed.
    int previous = 1 << 30;
    for (const char* cell : {"Cell1", "Cell2", "Cell3"})
    {
        SCOPED_TRACE(cell);
        const std::string base = std::string("Canvas/MotionUIRows/Leaderboard/") + cell;
        const std::string name = TextOf(base + "/Name");
        EXPECT_TRUE(name == "You" || std::find(restricted.begin(), restricted.end(), name) != restricted.end()) << name;
        const int points = std::stoi(TextOf(base + "/Points"));
        EXPECT_LE(points, previous);
        previous = points;
    }

    Node& label = Find("Canvas/FollowLabel");
    const float before = label.LocalPosition().x;
    Frames(30);
    EXPECT_NE(label.LocalPosition().x, before);
}

TEST_F(KitGallery, TheTimerRowNamesEachActionAsTheClockReadWhenItFired)
{
    using Format = VXGameplay::TimerWidget::Format;
    // The same two actions are expected in each format. SECONDS_PLUS_1 names them one higher, so 7
    // and 3 become 8 and 4.
    const struct
    {
        Format format;
        std::vector<std::string> fired; // as the status names them, in order
    } cases[] = {
        {Format::MINUTES_SECONDS, {"00:07", "00:03"}},
        {Format::SECONDS, {"7 s", "3 s"}},
        {Format::SECONDS_PLUS_1, {"8 s", "4 s"}},
    };
    // The first case starts on page 1 and only has to swipe forward. Later cases are still on page
    // 2 and must leave it first, or the row would not be shown afresh.
    bool onPage2 = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto* timer = Find("Canvas/MotionUIRows/Timer/Clock").GetComponent<VXGameplay::TimerWidget>();
        ASSERT_NE(timer, nullptr);
        // Set while the row's page is still hidden or about to be left, so that the new countdown
        // starts with it.
        timer->m_displayFormat = c.format;
        // Shown afresh, the row starts a new countdown in the format just set.
        if (onPage2)
            Swipe(250);
        Swipe(-250);
        onPage2 = true;
        std::vector<std::string> fired;
        std::string status = TextOf("Canvas/MotionUIRows/Timer/Status");
        // About 630 single frames. Checking after each one lets the clock be read in the very
        // frame in which the status changed.
        for (int frame = 0; frame < static_cast<int>(10.5f / DT); ++frame)
        {
            Frames(1);
            const std::string now = TextOf("Canvas/MotionUIRows/Timer/Status");
            // The status stays up for many frames, so only a change counts as a new action.
            if (now == status)
                continue;
            status = now;
            const std::string prefix = "Action fired at ";
            if (now.rfind(prefix, 0) != 0)
                continue;
            fired.push_back(now.substr(prefix.size()));
            std::string clock = TextOf("Canvas/MotionUIRows/Timer/Clock");
            // In the two seconds formats the clock shows a bare number while the status adds the
            // unit: "7" against "7 s".
            if (c.format != Format::MINUTES_SECONDS)
                clock += " s";
            EXPECT_EQ(fired.back(), clock) << "the status and the clock in the frame the action fired";
        }
        // Comparing the whole list also catches an action that is missing, extra or out of order.
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(KitGallery, EveryTextShownFitsItsBoxOnEveryPage)
{
    // The score row's game-over panel shows only after a run has ended.
    Find("Canvas/ProgressionPage/Score/GameOverPanel").SetActive(true);
    for (int page = 1; page <= 3; ++page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        Frames(30);
        // Counted so that a page showing no text at all fails instead of passing with nothing
        // checked.
        int texts = 0;
        for (Scene* scene : m_engine.LoadedScenes())
            for (Node* root : scene->Roots())
                for (Text* text : root->GetComponentsInChildren<Text>())
                {
                    // Find and this walk also reach hidden pages, whose texts are skipped until
                    // their own page is shown.
                    if (!text->IsActiveAndEnabled() || text->GetText().empty())
                        continue;
                    ++texts;
                    const Vector2 box = text->GetNode().GetComponent<RectTransform>()->Size();
                    EXPECT_TRUE(text->FitsWhole(box)) << text->GetNode().Path() << ": \"" << text->GetText()
                                                      << "\" does not fit " << box.x << " x " << box.y;
                }
        EXPECT_GT(texts, 0);
        // Moves on to the next page; after the third pass nothing more is checked.
        Swipe(-250);
    }
}
