#include "ColliderVisuals.h"

#include "ColliderShape.h"
#include "FigureRenderer.h"
#include "FigureStyles.h"
#include "FlashRenderer.h"
#include "ShapeDrawing.h"
#include "ShapeRenderer.h"
#include "ShapeStyles.h"

#include "platform/data/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cctype>
#include <cmath>
#include <vector>

namespace platform
{
namespace
{
constexpr float BLAST_SECONDS = 0.55f;
constexpr float BLAST_RADIUS = 1.6f;
// Cartoon heads are drawn a little larger than the sphere that collides.
constexpr float HEAD_SCALE = 1.2f;
// Rock spawners' pieces are small; drawn larger they merge into one mass of stone.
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

bool HasComponentNamed(const Node& node, const std::string& typeName)
{
    for (Component* c : node.GetComponents<Component>())
        if (c->TypeName() == typeName)
            return true;
    return false;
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

std::vector<ColliderVisuals::LookResolver>& Resolvers()
{
    static std::vector<ColliderVisuals::LookResolver> resolvers;
    return resolvers;
}
} // namespace

void ColliderVisuals::AddLookResolver(LookResolver resolver)
{
    Resolvers().push_back(resolver);
}

FigureLook ColliderVisuals::LookOf(const Node& limb)
{
    const Node& rootNode = CharacterRoot(limb);
    for (LookResolver resolver : Resolvers())
        if (auto look = resolver(rootNode))
            return *look;
    if (limb.tag == "BadGuy")
        return FigureLook::ENEMY;
    std::string root = Lower(rootNode.name);
    for (const char* word : {"female", "girl", "woman", "princess", "heroine"})
        if (root.find(word) != std::string::npos)
            return FigureLook::HEROINE;
    return FigureLook::HERO;
}

namespace
{
// Depth order of the parts inside the figures' layer: legs, body, head, then arms in front.
int PartOrder(FigurePart part)
{
    switch (part)
    {
    case FigurePart::LEG:
        return 0;
    case FigurePart::TORSO:
        return 1;
    case FigurePart::HEAD:
        return 2;
    case FigurePart::ARM:
        return 3;
    }
    return 0;
}

ShapeStyle StyleOf(ColliderVisuals::Role role)
{
    switch (role)
    {
    case ColliderVisuals::Role::ROCK:
        return ShapeStyle::ROCK;
    case ColliderVisuals::Role::PIN:
        return ShapeStyle::PIN;
    case ColliderVisuals::Role::BOMB:
        return ShapeStyle::BOMB;
    case ColliderVisuals::Role::COIN:
        return ShapeStyle::COIN;
    case ColliderVisuals::Role::SPIKES:
        return ShapeStyle::SPIKES;
    case ColliderVisuals::Role::DOOR:
        return ShapeStyle::DOOR;
    default:
        return ShapeStyle::WALL;
    }
}
} // namespace

// The drawing of one collider.
class ColliderVisuals::Visual final : public Drawable
{
  public:
    Visual(Collider& collider, Role role) : m_collider(&collider), m_role(role)
    {
        Node& node = collider.GetNode();
        m_seed = collider.Id();
        if (role == Role::FIGURE)
        {
            PartOf(node.name, m_figure.m_part);
            m_figure.m_look = ColliderVisuals::LookOf(node);
        }
        else
        {
            m_shape.m_style = StyleOf(role);
            m_shape.m_seed = m_seed;
        }
    }

    // Reads the collider again; false once the visual has nothing more to show.
    bool Refresh()
    {
        Collider* collider = m_collider.Get();
        if (m_blastStart >= 0.0)
            return Time::timeAsDouble - m_blastStart < BLAST_SECONDS;
        if (!collider)
            return false;
        Node& node = collider->GetNode();
        m_active = node.ActiveInHierarchy();
        m_enabled = collider->IsEnabled();
        m_position = node.Position();
        m_drawNode = &node;
        if (m_role == Role::BOMB)
        {
            // A bomb that loses its collider has gone off.
            if (!m_enabled && m_active && m_wasEnabled)
            {
                m_blastStart = Time::timeAsDouble;
                m_blastAt = glm::translate(Matrix4(1.0f), node.Position());
                return true;
            }
            for (Node* child : node.Children())
                if (child->name == "Model")
                    m_drawNode = child;
        }
        m_wasEnabled = m_enabled;
        if (m_role == Role::FIGURE)
            return RefreshFigure(*collider);
        ShapeParams shape = m_shape;
        if (!ColliderShape::Describe(*collider, shape))
            return false;
        if (m_role == Role::ROCK && shape.m_shape == ShapeKind::CIRCLE && HasComponentNamed(node, "RockSpawner"))
        {
            // Many small stones: thin edges and no shadows of their own, so the crust reads as one mass.
            shape.m_radius *= ROCK_SCALE;
            shape.m_outlineWidth = shape.m_radius * 0.1f;
            shape.m_shadow = false;
        }
        // Placed in the bomb's model, the outline keeps its size relative to the bomb's own node.
        if (m_drawNode != &node)
            shape.m_offset -= Vector2(m_drawNode->LocalPosition());
        m_shape = shape;
        return true;
    }

    bool IsDrawn() const override
    {
        if (m_blastStart >= 0.0)
            return true;
        return m_active && m_enabled && m_collider.Get() != nullptr;
    }

    int DrawOrder() const override
    {
        if (m_blastStart >= 0.0)
            return RenderOrder::EFFECTS;
        if (m_role == Role::FIGURE)
            return RenderOrder::FIGURES + PartOrder(m_figure.m_part);
        return ShapeStyles::LayerOf(static_cast<int>(m_shape.m_style));
    }

    Vector3 DrawPosition() const override
    {
        return m_position;
    }

    void Draw(DrawContext& context) override
    {
        if (m_blastStart >= 0.0)
        {
            ShapeDrawing d(context, m_blastAt);
            float t = static_cast<float>((Time::timeAsDouble - m_blastStart) / BLAST_SECONDS);
            FlashRenderer::DrawBlast(d, std::clamp(t, 0.0f, 0.999f), BLAST_RADIUS, colors::AUTO, m_seed);
            return;
        }
        if (!m_drawNode)
            return;
        if (m_role == Role::FIGURE)
        {
            ShapeDrawing d(context, *m_drawNode);
            FigureStyles::Draw(d, m_figure);
            return;
        }
        ShapeDrawing d(context, ShapeDrawing::WithoutScale(*m_drawNode));
        Vector3 scale = m_drawNode->LossyScale();
        ShapeStyles::Draw(d, m_shape.Scaled({scale.x, scale.y}));
    }

    void DrawLive(DrawContext& context) override
    {
        if (m_blastStart >= 0.0 || !m_drawNode || m_role == Role::FIGURE || !ShapeStyles::HasLive(m_shape))
            return;
        ShapeDrawing d(context, ShapeDrawing::WithoutScale(*m_drawNode));
        Vector3 scale = m_drawNode->LossyScale();
        ShapeStyles::DrawLive(d, m_shape.Scaled({scale.x, scale.y}));
    }

    uint64_t LookKey(const ViewTransform& view) const override
    {
        if (m_blastStart >= 0.0 || !m_drawNode || m_collider.Get() == nullptr)
            return 0;
        LookHash hash;
        hash.Add(static_cast<int>(m_role));
        if (m_role == Role::FIGURE)
            m_figure.AddTo(hash);
        else
            m_shape.AddTo(hash);
        ShapeDrawing::AddTransform(hash, *m_drawNode, view);
        return hash.Value();
    }

  private:
    bool RefreshFigure(const Collider& collider)
    {
        const Node& node = collider.GetNode();
        ShapeParams outline;
        if (!ColliderShape::Describe(collider, outline))
            return false;
        Vector2 size = outline.m_shape == ShapeKind::CIRCLE ? Vector2(outline.m_radius * 2.0f) : outline.m_size;
        switch (m_figure.m_part)
        {
        case FigurePart::HEAD:
            m_figure.m_width = std::max(size.x, size.y) * HEAD_SCALE;
            m_figure.m_offset = outline.m_offset;
            break;
        case FigurePart::TORSO:
            m_figure.m_width = size.x;
            m_figure.m_length = size.y;
            m_figure.m_offset = outline.m_offset;
            break;
        case FigurePart::ARM:
        case FigurePart::LEG:
            // The limb hangs from the top of its collider, where its joint is.
            m_figure.m_width = std::min(size.x, size.y);
            m_figure.m_length = std::max(size.x, size.y);
            m_figure.m_offset = outline.m_offset + Vector2(0.0f, m_figure.m_length * 0.5f);
            break;
        }
        // Limbs handed to the ragdoll belong to a knocked-out character.
        const Rigidbody* body = collider.AttachedRigidbody();
        bool ragdolled = body && !body->IsKinematic() && &body->GetNode() == &node;
        m_figure.m_expression = ragdolled ? FigureExpression::DEAD : FigureExpression::NORMAL;
        return true;
    }

    Weak<Collider> m_collider;
    Role m_role;
    int m_seed = 0;
    ShapeParams m_shape;
    FigureParams m_figure;
    const Node* m_drawNode = nullptr; // valid while m_collider is alive
    Vector3 m_position{0.0f};
    bool m_active = false;
    bool m_enabled = false;
    bool m_wasEnabled = false;
    double m_blastStart = -1.0;
    Matrix4 m_blastAt{1.0f};
};

ColliderVisuals::ColliderVisuals() = default;
ColliderVisuals::~ColliderVisuals() = default;

void ColliderVisuals::Clear()
{
    m_visuals.clear();
}

ColliderVisuals::Role ColliderVisuals::RoleOf(const Collider& collider)
{
    const Node& node = collider.GetNode();
    if (node.GetComponent<ShapeRenderer>() || node.GetComponent<FigureRenderer>())
        return Role::NONE;
    int doorLayer = LayerMask::NameToLayer("Door");
    if (doorLayer >= 0 && node.layer == doorLayer)
        return Role::DOOR;
    if (collider.m_isTrigger)
        return Role::NONE;
    const std::string& tag = node.tag;
    if (tag == "Key")
        return Role::PIN;
    if (tag == "Bomb")
        return Role::BOMB;
    if (tag == "Coin")
        return Role::COIN;
    if (tag == "SpikeTrap")
        return Role::SPIKES;
    if (tag == "Person" || tag == "BadGuy")
    {
        // The character's own whole-body collider is not drawn; its limbs are.
        FigurePart part;
        return PartOf(node.name, part) ? Role::FIGURE : Role::NONE;
    }
    if (HasComponentNamed(node, "RockSpawner"))
        return Role::ROCK;
    return collider.AttachedRigidbody() ? Role::ROCK : Role::WALL;
}

void ColliderVisuals::Sync()
{
    Engine* engine = Engine::TryInstance();
    if (!engine)
    {
        m_visuals.clear();
        return;
    }
    for (Collider* collider : engine->FindObjectsOfType<Collider>())
    {
        int id = collider->Id();
        auto it = m_visuals.find(id);
        if (it == m_visuals.end())
        {
            Role role = RoleOf(*collider);
            if (role == Role::NONE)
                continue;
            it = m_visuals.emplace(id, std::make_unique<Visual>(*collider, role)).first;
        }
    }
    for (auto it = m_visuals.begin(); it != m_visuals.end();)
    {
        // A visual whose collider is on an inactive node stays, so it shows again when the node does.
        if (!it->second->Refresh())
            it = m_visuals.erase(it);
        else
            ++it;
    }
}
} // namespace platform
