/*
 * Exercises the score manager together with the widgets that display it, from a run in progress to
 * its closing as a record. A test seeds the preference store and the manager, builds a small
 * screen around a widget, lets a frame pass, and reads back label texts, node visibility, stored
 * records and events. The manager is a singleton with static events, so its state outlives a
 * widget and has to be reset between simulated launches. Order matters on a game over screen: the
 * widget takes its texts and compares records before the run is closed, so values must be prepared
 * before it is built.
 */
#include "KitTestSupport.h"

#include "kit/progression/ScoreWidget.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using platform::PreferenceStore;

namespace
{
class Score : public KitTest
{
  protected:
    // Raw pointers into the node tree under the widget's node. They must not be used after that
    // node is destroyed.
    struct Screen
    {
        ScoreWidget* widget = nullptr;
        platform::Text* score = nullptr;
        platform::Text* best = nullptr;
        platform::Text* session = nullptr;
        platform::Node* bestTag = nullptr;
        platform::Node* dailyTag = nullptr;
        platform::Node* hiddenOnBest = nullptr;
        platform::Node* hiddenOnSessionBest = nullptr;

        // Order is score, best, session best, so one comparison covers the three labels.
        std::vector<std::string> Labels() const
        {
            return {score->GetText(), best->GetText(), session->GetText()};
        }
    };

    // A score widget of the given kind with every label, tag and list filled, after its first frame.
    Screen MakeScreen(ScoreWidget::TYPE where)
    {
        Screen s;
        platform::Node* root = platform::Node::Create("ScoreScreen");
        s.score = &MakeLabel("Score", root);
        s.best = &MakeLabel("Best", root);
        s.session = &MakeLabel("Session", root);
        s.bestTag = platform::Node::Create("BestTag", root);
        s.dailyTag = platform::Node::Create("DailyTag", root);
        s.hiddenOnBest = platform::Node::Create("HiddenOnBest", root);
        s.hiddenOnSessionBest = platform::Node::Create("HiddenOnSessionBest", root);
        // The fields are filled while the component is still detached, so whatever the widget runs
        // on being added or in its first frame finds them set.
        auto widget = std::make_unique<ScoreWidget>();
        widget->m_where = where;
        widget->m_score = s.score;
        widget->m_bestScore = s.best;
        widget->m_sessionBestScore = s.session;
        widget->m_suffix = "pts";
        widget->m_bestTag = s.bestTag;
        widget->m_dailyBestTag = s.dailyTag;
        widget->m_toDisableOnBest = {s.hiddenOnBest};
        widget->m_toDisableOnSessionBest = {s.hiddenOnSessionBest};
        s.widget = &static_cast<ScoreWidget&>(root->AddComponent(std::move(widget)));
        Tick();
        return s;
    }

    // A run of `score` after an earlier run of `launchBest` in this launch, with `best` (>= launchBest) stored.
    ScoreManager& Prepare(std::int32_t score, std::int32_t best, std::int32_t launchBest)
    {
        // The record is stored before the earlier run closes. With launchBest at or below best,
        // that closing raises the launch best and leaves the stored record alone: best 100 and
        // launchBest 80 give 100 and 80.
        PreferenceStore::Instance().SetInt("bestScoreDetaulf", best);
        ScoreManager& manager = *ScoreManager::Instance();
        manager.SetScore(launchBest);
        manager.UpdateScores();
        // The earlier run is closed by now, so this score belongs to a new run that is still open
        // when the widget appears.
        manager.SetScore(score);
        return manager;
    }
};
} // namespace

TEST_F(Score, GameOverMarksRecordsAndClosesTheRun)
{
    struct Case
    {
        // The first three values are the input; the flags and the two "After" values are what must
        // hold once the widget has closed the run.
        std::int32_t score, best, launchBest;
        bool bestTag, dailyTag, hiddenOnBestShown, hiddenOnSessionBestShown, soundPlayed;
        std::int32_t storedBestAfter, launchBestAfter;
    };
    // 120 beats both records. 90 beats the launch best of 80 but not the stored 100. 100 merely
    // equals the stored best, which does not count as a new one, yet it still beats 80. 50 beats
    // neither, so both lists of nodes stay visible.
    const std::vector<Case> cases = {
        {120, 100, 80, true, false, false, false, true, 120, 120},
        {90, 100, 80, false, true, true, false, false, 100, 90},
        {100, 100, 80, false, true, true, false, false, 100, 100},
        {50, 100, 80, false, false, true, true, false, 100, 80},
    };
    StartAudio();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.score) + " vs best " + std::to_string(c.best) + ", launch best " +
                     std::to_string(c.launchBest));
        // Silences a clip left over from the previous case, so the sound check below speaks for
        // this case alone.
        Effects().Stop();
        ScoreManager& manager = Prepare(c.score, c.best, c.launchBest);
        // Confirms the starting records; without them the expectations below would mean nothing,
        // hence the fatal checks.
        ASSERT_EQ(manager.BestScore(), c.best);
        ASSERT_EQ(manager.BestSessionScore(), c.launchBest);
        Screen s = MakeScreen(ScoreWidget::TYPE::GAMEOVER);
        EXPECT_EQ(s.bestTag->ActiveSelf(), c.bestTag);
        EXPECT_EQ(s.dailyTag->ActiveSelf(), c.dailyTag);
        EXPECT_EQ(s.hiddenOnBest->ActiveSelf(), c.hiddenOnBestShown);
        EXPECT_EQ(s.hiddenOnSessionBest->ActiveSelf(), c.hiddenOnSessionBestShown);
        EXPECT_EQ(Effects().IsPlaying() && Effects().PlayingClip() == SoundList().NewRecord.audioClip, c.soundPlayed);
        // The labels keep the records from before this run. In the first case the best label reads
        // 100pts although 120 is already stored.
        EXPECT_EQ(s.Labels(), (std::vector<std::string>{std::to_string(c.score) + "pts", std::to_string(c.best) + "pts",
                                                        std::to_string(c.launchBest) + "pts"}));
        EXPECT_EQ(PreferenceStore::Instance().GetInt("bestScoreDetaulf"), c.storedBestAfter);
        EXPECT_EQ(manager.BestSessionScore(), c.launchBestAfter);
        // Closing the run sets the score back to 0 after the labels have taken it.
        EXPECT_EQ(manager.Score(), 0);
        // The next case is a new launch.
        platform::DestroyImmediate(&s.widget->GetNode());
        // Without this reset the launch best of 120 from the first case would survive into the
        // second, which needs 80.
        platform::DestroyImmediate(&manager.GetNode());
        ScoreManager::ResetStaticState();
    }
}

TEST_F(Score, AGameOverScreenShownAgainShowsTheClosedRun)
{
    ScoreManager::Instance()->SetScore(30);
    Screen s = MakeScreen(ScoreWidget::TYPE::GAMEOVER);
    EXPECT_EQ(s.score->GetText(), "30pts");
    // Hiding and showing makes the widget read the manager again. The first showing closed the run
    // of 30, so the score is now 0 and 30 stands in both records.
    s.widget->GetNode().SetActive(false);
    s.widget->GetNode().SetActive(true);
    EXPECT_EQ(s.Labels(), (std::vector<std::string>{"0pts", "30pts", "30pts"}));
}

TEST_F(Score, WidgetsShownAgainShowTheRunAsItStands)
{
    Screen game = MakeScreen(ScoreWidget::TYPE::GAME);
    Screen start = MakeScreen(ScoreWidget::TYPE::START);
    ScoreManager& manager = *ScoreManager::Instance();
    manager.AddScore(30);
    // No frame passes between activation and the checks, so the labels have to refresh on
    // activation itself. The run is still open, with 30 points and no record yet.
    for (Screen* s : {&game, &start})
    {
        s->widget->GetNode().SetActive(false);
        s->widget->GetNode().SetActive(true);
    }
    EXPECT_EQ(game.Labels(), (std::vector<std::string>{"30pts", "0pts", "0pts"})) << "mid-run: the run's score";
    EXPECT_EQ(start.Labels(), (std::vector<std::string>{"0pts", "0pts", "0pts"})) << "a start screen shows no run";

    // Closing the run moves its 30 points into both records and clears the score.
    manager.UpdateScores();
    game.widget->GetNode().SetActive(false);
    game.widget->GetNode().SetActive(true);
    EXPECT_EQ(game.Labels(), (std::vector<std::string>{"0pts", "30pts", "30pts"})) << "after the run closed";
}

TEST_F(Score, GameWidgetFollowsTheScoreAndEveryWidgetFollowsThePlacement)
{
    Screen game = MakeScreen(ScoreWidget::TYPE::GAME);
    Screen start = MakeScreen(ScoreWidget::TYPE::START);
    ScoreManager& manager = *ScoreManager::Instance();
    // Neither widget is shown again here: the game widget picks up the 7 from the change event,
    // while the start widget keeps showing 0.
    manager.AddScore(7);
    EXPECT_EQ(game.score->GetText(), "7pts");
    EXPECT_EQ(start.score->GetText(), "0pts");

    // A placement's record is stored under "bestScore" followed by its name. It is written before
    // the switch, so the widgets find 55 when they refresh.
    PreferenceStore::Instance().SetInt("bestScoreArcade", 55);
    manager.ChangePlacement("Arcade");
    EXPECT_EQ(manager.Score(), 0);
    EXPECT_EQ(start.best->GetText(), "55pts");
    EXPECT_EQ(game.Labels(), (std::vector<std::string>{"0pts", "55pts", "0pts"}));

    // The events are static, so a subscription left behind would outlive its widget. Destroying
    // both widgets must leave no subscriber.
    platform::DestroyImmediate(&game.widget->GetNode());
    platform::DestroyImmediate(&start.widget->GetNode());
    EXPECT_TRUE(ScoreManager::ScoreChanged.Empty());
    EXPECT_TRUE(ScoreManager::PlacementChanged.Empty());
}

TEST_F(Score, EventsAndRecordsPerPlacement)
{
    ScoreManager& manager = *ScoreManager::Instance();
    std::vector<std::int32_t> raised;
    ScoreManager::ScoreChanged.Subscribe(
        platform::Callback<std::int32_t>::Lambda([&](std::int32_t v) { raised.push_back(v); }));
    int placementChanges = 0;
    ScoreManager::PlacementChanged.Subscribe(platform::Callback<>::Lambda([&] { ++placementChanges; }));
    // Four calls raise two events: one for the pair that leaves the score at 0, one for the pair
    // that sets 4. Repeating a value is not announced again.
    manager.SetScore(0);
    manager.AddScore(0);
    manager.SetScore(4);
    manager.SetScore(4);
    EXPECT_EQ(raised, (std::vector<std::int32_t>{0, 4}));

    PreferenceStore::Instance().SetInt("bestScoreArcade", 9);
    // Asking for another placement's record reads it without switching to that placement.
    EXPECT_EQ(manager.GetBestScore("Arcade"), 9);
    EXPECT_EQ(manager.Placement(), "Detaulf");
    // Switching to the placement already in use raises no event.
    manager.ChangePlacement("Detaulf");
    EXPECT_EQ(placementChanges, 0);
    manager.UpdateScores();
    EXPECT_EQ(manager.GetBestScore(), 4);
    EXPECT_EQ(manager.GetBestScore("Detaulf"), 4);
    EXPECT_EQ(PreferenceStore::Instance().GetInt("bestScoreDetaulf"), 4);
}
