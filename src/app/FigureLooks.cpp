// Tells the renderer who the game's characters are: a Person's sex picks the hero or the heroine, a BadGuy is
// the enemy, so characters built from bare colliders are drawn as themselves whatever their nodes are named.
#include "AppRegistration.h"

#include "game/gameplay/BadGuy.h"
#include "game/gameplay/Person.h"
#include "platform/render/ColliderVisuals.h"
#include "platform/scene/Node.h"

#include <optional>

namespace
{
std::optional<platform::FigureLook> LookOfCharacter(const platform::Node& root)
{
    if (root.GetComponent<BadGuy>())
        return platform::FigureLook::ENEMY;
    if (const Person* person = root.GetComponent<Person>())
        return person->m_sex == PersonType::FEMALE ? platform::FigureLook::HEROINE : platform::FigureLook::HERO;
    return std::nullopt;
}
} // namespace

void pinflow::AddCharacterLooks()
{
    platform::ColliderVisuals::AddLookResolver(&LookOfCharacter);
}
