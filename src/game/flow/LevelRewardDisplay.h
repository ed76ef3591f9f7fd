#pragma once

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace platform
{
class RectTransform;
class Text;
} // namespace platform
namespace VXGameplay
{
class CoinWidget;
}
class CoinFlight;

// The coins a won level paid, on the level-complete screen: "+N" on the panel, then up to `m_maxCoins` coins fly
// from it to the screen's coin counter, which counts up from the old balance as they land. The bank was paid when
// the level was won; this only shows it.
class LevelRewardDisplay final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_rewardLabel;
    std::string m_rewardFormat = "+{0}";
    platform::Weak<VXGameplay::CoinWidget> m_coinWidget;
    platform::Weak<platform::RectTransform> m_flyFrom;
    platform::Weak<platform::RectTransform> m_flyTo;
    platform::Weak<CoinFlight> m_coinFlight;
    int m_maxCoins = 8;
    float m_delaySeconds = 0.6f; // real time from the screen showing to the first coin setting off

  protected:
    void Awake() override;
    void Start() override;

  private:
    platform::Routine ShowRoutine();
    void CoinLanded(int number, int count);

    std::int64_t m_before = 0;
    std::int64_t m_reward = 0;
};
