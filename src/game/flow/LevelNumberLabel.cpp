#include "LevelNumberLabel.h"

#include "GameManager.h"
#include "GameProgressManager.h"

#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"

void LevelNumberLabel::Awake()
{
    Refresh();
}
void LevelNumberLabel::OnEnable()
{
    Refresh();
}
void LevelNumberLabel::Update()
{
    Refresh();
}

void LevelNumberLabel::Refresh()
{
    // The level in play, which the level map may have set to an earlier one than the counter's.
    const GameManager* manager = platform::FindFirstObjectOfType<GameManager>();
    const int level =
        manager && manager->LevelInPlay() >= 0 ? manager->LevelInPlay() : GameProgressManager::CurrentLevel();
    platform::Text* text = m_text.Get();
    if (!text || level == m_shownLevel)
        return;
    m_shownLevel = level;
    // Widened, so the last level a counter can hold still shows its number.
    text->m_text = platform::TextFormat::Format(m_format, static_cast<long long>(level) + 1);
}

PLATFORM_COMPONENT(LevelNumberLabel, FIELD(m_text), FIELD(m_format));
