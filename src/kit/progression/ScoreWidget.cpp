/*
 * Fills the score labels according to the screen type, on start, on each later enabling and on a
 * placement change. A game screen also follows the score as it changes. The game-over path has a
 * side effect: it compares the run with the records and then has the manager close it, so each
 * pass through it ends a run.
 */
#include "ScoreWidget.h"

#include "KitSounds.h"
#include "ScoreManager.h"

#include "platform/ui/Text.h"

namespace VXGameplay
{
namespace
{
void ShowExactly(const std::vector<platform::Weak<platform::Node>>& nodes, bool shown)
{
    for (const auto& node : nodes)
        if (node)
            node->SetActive(shown);
}
} // namespace

void ScoreWidget::Start()
{
    // Only the game screen follows live changes. A game-over screen keeps the figures it showed
    // when it closed the run.
    if (m_where == TYPE::GAME)
    {
        Listen(ScoreManager::ScoreChanged.Connect(platform::Bind(this, &ScoreWidget::HandleScoreChanged)));
        m_listensToScore = true;
    }
    Listen(ScoreManager::PlacementChanged.Connect(platform::Bind(this, &ScoreWidget::HandlePlacementChanged)));
    Initialise();
    m_started = true;
}

void ScoreWidget::OnEnable()
{
    // Enabling before Start has run is ignored, so the first fill happens once, in Start. On a
    // game-over screen a second pass would find the score already back at 0 and replace the
    // result.
    if (m_started)
        Initialise();
}

void ScoreWidget::Initialise()
{
    switch (m_where)
    {
    case TYPE::START:
        StartAsStartScreen();
        break;
    case TYPE::GAME:
        StartAsGameScreen();
        break;
    case TYPE::GAMEOVER:
        StartAsGameOverScreen();
        break;
    }
}

void ScoreWidget::HandleScoreChanged(std::int32_t score)
{
    SetScore(score);
}

void ScoreWidget::HandlePlacementChanged()
{
    // The manager has reloaded its records by now, so the labels take the new placement's figures
    // and a score of 0.
    Initialise();
}

void ScoreWidget::ShowNumber(const platform::Weak<platform::Text>& label, std::int32_t value)
{
    if (platform::Text* text = label.Get())
        text->SetText(std::to_string(value) + m_suffix);
}

void ScoreWidget::SetScore(std::int32_t value)
{
    ShowNumber(m_score, value);
}
void ScoreWidget::SetBestScore(std::int32_t value)
{
    ShowNumber(m_bestScore, value);
}
void ScoreWidget::SetSessionScore(std::int32_t value)
{
    ShowNumber(m_sessionBestScore, value);
}

void ScoreWidget::StartAsStartScreen()
{
    // Shows 0 rather than the manager's running score, which may not have been closed yet.
    ShowWithRecords(0);
}

// The run's score, 0 as a run begins: a game screen shown again mid-run goes on from where the run stands.
void ScoreWidget::StartAsGameScreen()
{
    if (ScoreManager* manager = ScoreManager::Instance())
        ShowWithRecords(manager->Score());
}

void ScoreWidget::ShowWithRecords(std::int32_t score)
{
    ScoreManager* manager = ScoreManager::Instance();
    if (!manager)
        return;
    SetScore(score);
    SetBestScore(manager->BestScore());
    SetSessionScore(manager->BestSessionScore());
}

void ScoreWidget::StartAsGameOverScreen()
{
    ScoreManager* manager = ScoreManager::Instance();
    if (!manager)
        return;
    // Copied before UpdateScores, which raises the records and sets the score to 0; the later
    // steps need the figures as the run left them.
    const std::int32_t score = manager->Score();
    const std::int32_t best = manager->BestScore();
    const std::int32_t sessionBest = manager->BestSessionScore();
    // 1. A new all-time best.
    const bool newBest = score > best;
    // The sound is tied to the tag: without a tag node a new best plays none. The tag is also
    // switched off explicitly, as it may still be on from an earlier run.
    if (platform::Node* tag = m_bestTag.Get())
    {
        tag->SetActive(newBest);
        if (newBest)
            KitSounds::PlayNewRecord();
    }
    // 2. A new launch best that is no all-time best.
    if (platform::Node* tag = m_dailyBestTag.Get())
        tag->SetActive(score > sessionBest && score <= best);
    // 3. What a record hides.
    ShowExactly(m_toDisableOnBest, score <= best);
    // With a best of 100 and a session best of 40, a score of 60 hides this list and shows the
    // launch tag, while the all-time list stays. A score of 120 hides both lists and shows only
    // the all-time tag.
    ShowExactly(m_toDisableOnSessionBest, score <= sessionBest);
    // 4. The run ends.
    manager->UpdateScores();
    // 5. The records as they were before this run.
    SetScore(score);
    // Uses the copy because the manager already holds the new record: after 120 against a best of
    // 100, the labels read 120 and 100.
    SetBestScore(best);
    SetSessionScore(sessionBest);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ScoreWidget, FIELD(m_where), FIELD(m_score), FIELD(m_bestScore),
                   FIELD(m_sessionBestScore), FIELD(m_suffix), FIELD(m_bestTag), FIELD(m_dailyBestTag),
                   FIELD(m_toDisableOnBest), FIELD(m_toDisableOnSessionBest))
