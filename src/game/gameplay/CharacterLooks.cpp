#include "CharacterLooks.h"

#include "platform/render/FigureRenderer.h"
#include "platform/scene/Node.h"

#include <cmath>

using platform::FigureExpression;

namespace
{
// The rigs turn their models half round to look left, so a part's facing is taken against where its node's right
// points in the world.
bool WorldFacesRight(const platform::Node& node)
{
    return node.Right().x >= 0.0f;
}

// Degrees the arms swing from hanging towards the partner: one a little higher than the other.
constexpr float HUG_ARM_DEGREES[2] = {95.0f, 115.0f};
const char* const ARMS[2] = {"Model/ArmL", "Model/ArmR"};

std::vector<platform::FigureRenderer*> PartsOf(platform::Node& character)
{
    return character.GetComponentsInChildren<platform::FigureRenderer>(true);
}
} // namespace

CharacterLooks::DeathLook CharacterLooks::ForDeath(DeathCause cause)
{
    switch (cause)
    {
    case DeathCause::BURNED:
        return {FigureExpression::DEAD, {0.3f, 0.24f, 0.22f, 1.0f}};
    case DeathCause::DROWNED:
        return {FigureExpression::DROWNED, {0.74f, 0.86f, 1.0f, 1.0f}};
    case DeathCause::BLOWN_UP:
        return {FigureExpression::KNOCKED_OUT, {0.62f, 0.58f, 0.55f, 1.0f}};
    case DeathCause::SPIKED:
    case DeathCause::CAUGHT:
        return {FigureExpression::KNOCKED_OUT, platform::Color::White()};
    case DeathCause::NONE:
        break;
    }
    return {FigureExpression::DEAD, platform::Color::White()};
}

void CharacterLooks::ShowFace(platform::Node& character, FigureExpression face)
{
    bool shown = false;
    for (platform::FigureRenderer* part : PartsOf(character))
    {
        if (part->m_part != platform::FigurePart::HEAD)
            continue;
        part->GetNode().SetActive(!shown);
        if (!shown)
            part->SetExpression(face);
        shown = true;
    }
}

void CharacterLooks::ShowDeath(platform::Node& character, DeathCause cause)
{
    const DeathLook look = ForDeath(cause);
    ShowFace(character, look.face);
    for (platform::FigureRenderer* part : PartsOf(character))
        part->SetColor(look.tint);
}

void CharacterLooks::Face(platform::Node& character, bool right)
{
    for (platform::FigureRenderer* part : PartsOf(character))
        part->m_facingRight = right == WorldFacesRight(part->GetNode());
}

void CharacterLooks::Hug(platform::Node& character, const platform::Node& partner)
{
    const bool right = partner.Position().x > character.Position().x;
    Face(character, right);
    ShowFace(character, FigureExpression::HAPPY);
    for (int i = 0; i < 2; ++i)
        if (platform::Node* arm = character.Find(ARMS[i]); arm && arm->Parent())
        {
            // A turn the arm's way in its own space swings it forward when its parent looks the same way.
            const bool forward = right == WorldFacesRight(*arm->Parent());
            arm->SetLocalEulerAngles({0.0f, 0.0f, (forward ? 1.0f : -1.0f) * HUG_ARM_DEGREES[i]});
        }
}
