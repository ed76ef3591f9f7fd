#include "GameColliderLooks.h"

#include "BadGuy.h"
#include "GameFigureLooks.h"
#include "GameShapeStyles.h"
#include "Person.h"
#include "RockSpawner.h"

#include "platform/data/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"

#include <algorithm>

#include <cctype>
#include <string>

using platform::ColliderLook;
using platform::FigureLook;
using platform::FigurePart;
using platform::Node;

namespace
{
// A rock spawner's pieces are small; drawn larger they merge into one mass of stone.
constexpr float ROCK_SCALE = 2.3f;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The part a character's limb node plays, by its name.
bool PartOf(const std::string& name, FigurePart& part)
{
    if (name == "HeadBone" || name == "Head")
        part = FigurePart::HEAD;
    else if (name == "Torso" || name == "Body" || name == "Spine")
        part = FigurePart::TORSO;
    else if (StartsWith(name, "Arm") || StartsWith(name, "UpperArm") || StartsWith(name, "Forearm"))
        part = FigurePart::ARM;
    else if (StartsWith(name, "Leg") || StartsWith(name, "Thigh") || StartsWith(name, "Shin"))
        part = FigurePart::LEG;
    else
        return false;
    return true;
}

// The outermost ancestor still tagged like the limb: the character's root.
const Node& CharacterRoot(const Node& limb)
{
    const Node* root = &limb;
    for (const Node* n = limb.Parent(); n; n = n->Parent())
        if (n->tag == limb.tag)
            root = n;
    return *root;
}

// Who the character is: from its own components, so characters built from bare colliders are drawn as themselves
// whatever their nodes are named; without them, from its tag and its root's name.
FigureLook CharacterLook(const Node& limb)
{
    const Node& root = CharacterRoot(limb);
    if (root.GetComponent<BadGuy>())
        return GameFigureLooks::Enemy();
    if (const Person* person = root.GetComponent<Person>())
        return person->m_sex == PersonType::FEMALE ? GameFigureLooks::Heroine() : GameFigureLooks::Hero();
    if (limb.tag == "BadGuy")
        return GameFigureLooks::Enemy();
    const std::string name = Lower(root.name);
    for (const char* word : {"female", "girl", "woman", "princess", "heroine"})
        if (name.find(word) != std::string::npos)
            return GameFigureLooks::Heroine();
    return GameFigureLooks::Hero();
}

ColliderLook Shape(platform::ShapeStyle style)
{
    ColliderLook look;
    look.kind = ColliderLook::Kind::SHAPE;
    look.style = style;
    return look;
}
} // namespace

std::optional<ColliderLook> GameColliderLooks::LookOf(const platform::Collider& collider)
{
    const Node& node = collider.GetNode();
    const int doorLayer = platform::LayerMask::NameToLayer("Door");
    if (doorLayer >= 0 && node.layer == doorLayer)
        return Shape(platform::ShapeStyle::DOOR);
    if (collider.m_isTrigger)
        return ColliderLook{};
    const std::string& tag = node.tag;
    if (tag == "Key")
        return Shape(GameShapeStyles::Pin());
    if (tag == "Bomb")
    {
        ColliderLook bomb = Shape(GameShapeStyles::Bomb());
        bomb.drawChild = "Model";
        bomb.burstsWhenDisabled = true;
        return bomb;
    }
    if (tag == "Coin")
        return Shape(GameShapeStyles::Coin());
    if (tag == "SpikeTrap")
        return Shape(platform::ShapeStyle::SPIKES);
    if (tag == "Person" || tag == "BadGuy")
    {
        ColliderLook limb;
        if (!PartOf(node.name, limb.part))
            return limb; // the character's own whole-body collider is not drawn; its limbs are
        limb.kind = ColliderLook::Kind::FIGURE;
        limb.look = CharacterLook(node);
        return limb;
    }
    if (node.GetComponent<RockSpawner>())
    {
        ColliderLook crust = Shape(platform::ShapeStyle::ROCK);
        crust.massScale = ROCK_SCALE;
        return crust;
    }
    return std::nullopt;
}

void GameColliderLooks::Add()
{
    GameShapeStyles::Add();
    platform::ColliderVisuals::AddLookRule(&GameColliderLooks::LookOf);
}
