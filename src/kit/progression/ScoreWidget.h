#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
class Text;
}

namespace VXGameplay
{
// Shows the score and its records on a start, game or game-over screen. On the game-over screen it marks new
// records, plays the record sound and closes the run.
class ScoreWidget final : public platform::Component
{
  public:
    enum class TYPE : std::int32_t
    {
        START = 0,
        GAME = 1,
        GAMEOVER = 2
    };

    TYPE m_where = TYPE::START;
    platform::Weak<platform::Text> m_score;
    platform::Weak<platform::Text> m_bestScore;
    platform::Weak<platform::Text> m_sessionBestScore;
    std::string m_suffix;
    platform::Weak<platform::Node> m_bestTag;
    platform::Weak<platform::Node> m_dailyBestTag;
    std::vector<platform::Weak<platform::Node>> m_toDisableOnBest;
    std::vector<platform::Weak<platform::Node>> m_toDisableOnSessionBest;
    bool m_started = false;

    void SetScore(std::int32_t value);
    void SetBestScore(std::int32_t value);
    void SetSessionScore(std::int32_t value);
    void StartAsStartScreen();
    void StartAsGameScreen();
    void StartAsGameOverScreen();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void Initialise();
    void HandleScoreChanged(std::int32_t score);
    void HandlePlacementChanged();
    void ShowNumber(const platform::Weak<platform::Text>& label, std::int32_t value);
    void ShowWithRecords(std::int32_t score); // the score given, the best and the launch best

    bool m_listensToScore = false;
};
PLATFORM_ENUM(ScoreWidget::TYPE, {{"START", ScoreWidget::TYPE::START},
                                  {"GAME", ScoreWidget::TYPE::GAME},
                                  {"GAMEOVER", ScoreWidget::TYPE::GAMEOVER}})
} // namespace VXGameplay
