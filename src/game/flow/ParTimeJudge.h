#pragma once

#include "platform/scene/Component.h"

// Awards a level its star when it is won within the par time its data names, counted in game time from the start
// of play. Sits beside the game manager in the main scene.
class ParTimeJudge final : public platform::Component
{
  public:
    // Whether the last won level earned its star just now, for the level-complete screen.
    static bool LastWinStarred()
    {
        return s_lastWinStarred;
    }
    // The index into the level list of a level counter's level, looped levels included.
    static int ListIndex(int level);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Gameplay_GameStarted();
    void Gameplay_LevelComplete();

    float m_startedAt = -1.0f;
    static inline bool s_lastWinStarred = false;
};
