#include "LevelNumberLabel.h"

#include "GameProgressManager.h"

#include "platform/data/ComponentRegistry.h"

void LevelNumberLabel::Start()
{
    Refresh();
}
void LevelNumberLabel::Update()
{
    Refresh();
}

void LevelNumberLabel::Refresh()
{
    const int level = GameProgressManager::CurrentLevel();
    platform::Text* text = m_text.Get();
    if (!text || level == m_shownLevel)
        return;
    m_shownLevel = level;
    std::string shown = m_format;
    // Widened, so the last level a counter can hold still shows its number.
    const std::string number = std::to_string(static_cast<long long>(level) + 1);
    for (size_t at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at + number.size()))
        shown.replace(at, 3, number);
    text->m_text = shown;
}

PLATFORM_COMPONENT(LevelNumberLabel, FIELD(m_text), FIELD(m_format));
