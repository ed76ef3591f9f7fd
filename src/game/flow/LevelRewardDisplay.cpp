#include "LevelRewardDisplay.h"

#include "CoinFlight.h"
#include "GameManager.h"
#include "GameSounds.h"

#include "kit/progression/CoinWidget.h"
#include "kit/progression/SimpleBank.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace
{
// The coins' jingle sits under the win sting that plays with it.
constexpr float COINS_SOUND_VOLUME = 0.7f;
} // namespace

void LevelRewardDisplay::Awake()
{
    // The screen is drawn once before anything on it starts, and the level's coins are paid just after it is made:
    // the counter shows the balance as it stands, the old figure, from that first frame.
    const VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance();
    if (VXGameplay::CoinWidget* widget = m_coinWidget.Get(); widget && bank)
        widget->SetValue(bank->Money(), false);
}

void LevelRewardDisplay::Start()
{
    const GameManager* manager = GameManager::Instance();
    const VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance();
    m_reward = manager ? manager->LastLevelReward() : 0;
    m_before = (bank ? bank->Money() : 0) - m_reward;
    if (platform::Text* label = m_rewardLabel.Get())
        label->SetText(platform::TextFormat::Format(m_rewardFormat, m_reward));
    if (CoinFlight* flight = m_coinFlight.Get())
        Listen(flight->Landed.Connect(platform::Bind(this, &LevelRewardDisplay::CoinLanded)));
    StartRoutine(ShowRoutine());
}

platform::Routine LevelRewardDisplay::ShowRoutine()
{
    // The counter's own Start shows the new balance: hold it at the old figure until the coins arrive.
    co_await platform::NextFrame{};
    if (VXGameplay::CoinWidget* widget = m_coinWidget.Get())
        widget->SetValue(m_before, false);
    co_await platform::WaitRealSeconds{m_delaySeconds};
    CoinFlight* flight = m_coinFlight.Get();
    platform::RectTransform* from = m_flyFrom.Get();
    platform::RectTransform* to = m_flyTo.Get();
    const int coins = static_cast<int>(std::clamp<std::int64_t>(m_reward, 0, std::max(0, m_maxCoins)));
    if (flight && from && to && coins > 0)
        flight->Fly(*from, *to, coins);
    else
        CoinLanded(0, 1);
}

void LevelRewardDisplay::CoinLanded(int number, int count)
{
    if (number == 0)
        GameSounds::PlayOneShot("PrizeBoxCoins", COINS_SOUND_VOLUME);
    VXGameplay::CoinWidget* widget = m_coinWidget.Get();
    if (!widget || count <= 0)
        return;
    // Each coin brings its share; the last brings the counter to the whole reward.
    widget->SetValue(m_before + m_reward * (number + 1) / count, true);
}

PLATFORM_COMPONENT(LevelRewardDisplay, FIELD(m_rewardLabel), FIELD(m_rewardFormat), FIELD(m_coinWidget),
                   FIELD(m_flyFrom), FIELD(m_flyTo), FIELD(m_coinFlight), FIELD(m_maxCoins), FIELD(m_delaySeconds));
