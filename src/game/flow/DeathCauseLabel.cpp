#include "DeathCauseLabel.h"

#include "GameManager.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

std::string DeathCauseLabel::Words(DeathCause cause)
{
    switch (cause)
    {
    case DeathCause::BURNED:
        return "Burned!";
    case DeathCause::DROWNED:
        return "Drowned!";
    case DeathCause::CAUGHT:
        return "Caught!";
    case DeathCause::SPIKED:
        return "Spiked!";
    case DeathCause::BLOWN_UP:
        return "Blown up!";
    case DeathCause::NONE:
        break;
    }
    return "Try again!";
}

// The screen appears as the level it speaks of is cleaned, before the rebuilt level is decided.
void DeathCauseLabel::Awake()
{
    const GameManager* manager = GameManager::Instance();
    if (platform::Text* text = m_text.Get())
        text->SetText(Words(manager ? manager->LastOutcome().cause : DeathCause::NONE));
}

PLATFORM_COMPONENT(DeathCauseLabel, FIELD(m_text));
