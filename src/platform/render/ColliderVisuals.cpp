/*
 * Keeps a drawable for each collider that needs a look and brings it up to date from the
 * collider's current state. Sync asks LookOf about colliders that have no visual yet, creates a
 * Visual when there is something to draw, then calls Refresh on every visual and erases those that
 * return false. Refresh stores the position, outline and flags that the drawing methods rely on,
 * so Sync must run before them. A visual can outlive its collider for the length of a blast.
 */
#include "ColliderVisuals.h"

#include "ColliderShape.h"
#include "FigureRenderer.h"
#include "FigureStyles.h"
#include "FlashRenderer.h"
#include "ShapeDrawing.h"
#include "ShapeRenderer.h"
#include "ShapeStyles.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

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

// A function-local static is built on first use, so rules can be registered while other globals
// are still being initialised.
std::vector<ColliderVisuals::LookRule>& Rules()
{
    static std::vector<ColliderVisuals::LookRule> rules;
    return rules;
}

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
} // namespace

void ColliderVisuals::AddLookRule(LookRule rule)
{
    Rules().push_back(rule);
}

ColliderLook ColliderVisuals::LookOf(const Collider& collider)
{
    const Node& node = collider.GetNode();
    if (node.GetComponent<ShapeRenderer>() || node.GetComponent<FigureRenderer>())
        return {};
    // Rules run before the trigger test, so a rule can make a trigger visible. An answer of kind
    // NONE also ends the search, which lets a rule hide a collider that would otherwise be a rock
    // or a wall.
    for (LookRule rule : Rules())
        if (std::optional<ColliderLook> look = rule(collider))
            return *look;
    if (collider.m_isTrigger)
        return {};
    ColliderLook look;
    look.kind = ColliderLook::Kind::SHAPE;
    look.style = collider.AttachedRigidbody() ? ShapeStyle::ROCK : ShapeStyle::WALL;
    return look;
}

// The drawing of one collider.
class ColliderVisuals::Visual final : public Drawable
{
  public:
    Visual(Collider& collider, const ColliderLook& look) : m_collider(&collider), m_look(look)
    {
        m_seed = collider.Id();
        if (IsFigure())
        {
            m_figure.m_part = look.part;
            m_figure.m_look = look.look;
        }
        else
        {
            m_shape.m_style = look.style;
            m_shape.m_seed = m_seed;
        }
    }

    // Reads the collider again; false once the visual has nothing more to show.
    bool Refresh()
    {
        Collider* collider = m_collider.Get();
        // Tested before the collider, so a running blast plays on for its 0.55 seconds even when
        // the collider has been destroyed; after that the visual is dropped.
        if (m_blastStart >= 0.0)
            return Time::timeAsDouble - m_blastStart < BLAST_SECONDS;
        if (!collider)
            return false;
        Node& node = collider->GetNode();
        m_active = node.ActiveInHierarchy();
        m_enabled = collider->IsEnabled();
        m_position = node.Position();
        m_drawNode = &node;
        // A thing that goes off when it loses its collider has gone off.
        if (m_look.burstsWhenDisabled && !m_enabled && m_active && m_wasEnabled)
        {
            m_blastStart = Time::timeAsDouble;
            // Keeps the position alone, so the blast stays where it began and takes no rotation or
            // scale from the node.
            m_blastAt = glm::translate(Matrix4(1.0f), node.Position());
            return true;
        }
        if (!m_look.drawChild.empty())
            for (Node* child : node.Children())
                if (child->name == m_look.drawChild)
                    m_drawNode = child;
        m_wasEnabled = m_enabled;
        if (IsFigure())
            return RefreshFigure(*collider);
        // Starts from the last shape to keep its style and seed, while Describe writes the outline
        // anew, so the scaling and shifting below don't add up from frame to frame. With the
        // collider centred at (0, 0.5) and the child at (0, 0.2), the offset becomes (0, 0.3),
        // which is (0, 0.5) again in the node's space while the child is neither turned nor
        // scaled.
        ShapeParams shape = m_shape;
        if (!ColliderShape::Describe(*collider, shape))
            return false;
        if (m_look.massScale > 0.0f && shape.m_shape == ShapeKind::CIRCLE)
        {
            // Many small pieces: thin edges and no shadows of their own, so they read as one mass.
            shape.m_radius *= m_look.massScale;
            shape.m_outlineWidth = shape.m_radius * 0.1f;
            shape.m_shadow = false;
        }
        // Placed in a child's space, the outline keeps its size relative to the collider's own node.
        if (m_drawNode != &node)
            shape.m_offset -= Vector2(m_drawNode->LocalPosition());
        m_shape = shape;
        return true;
    }

    bool IsDrawn() const override
    {
        // The collider is disabled during its blast, so this test must come before the enabled
        // one.
        if (m_blastStart >= 0.0)
            return true;
        return m_active && m_enabled && m_collider.Get() != nullptr;
    }

    int DrawOrder() const override
    {
        if (m_blastStart >= 0.0)
            return RenderOrder::EFFECTS;
        if (IsFigure())
            return RenderOrder::FIGURES + PartOrder(m_figure.m_part);
        return ShapeStyles::LayerOf(m_shape.m_style);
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
            // Progress through the blast: 0.275 s in gives 0.5. The clamp keeps it below 1 even if
            // a draw comes after the full time.
            float t = static_cast<float>((Time::timeAsDouble - m_blastStart) / BLAST_SECONDS);
            FlashRenderer::DrawBlast(d, std::clamp(t, 0.0f, 0.999f), BLAST_RADIUS, colors::AUTO, m_seed);
            return;
        }
        if (!m_drawNode)
            return;
        if (IsFigure())
        {
            ShapeDrawing d(context, *m_drawNode);
            FigureStyles::Draw(d, m_figure);
            return;
        }
        // The scale is taken out of the transform and goes into the shape through Scaled()
        // instead; leaving it in both would apply it twice.
        ShapeDrawing d(context, ShapeDrawing::WithoutScale(*m_drawNode));
        Vector3 scale = m_drawNode->LossyScale();
        ShapeStyles::Draw(d, m_shape.Scaled({scale.x, scale.y}));
    }

    void DrawLive(DrawContext& context) override
    {
        if (m_blastStart >= 0.0 || !m_drawNode || IsFigure() || !ShapeStyles::HasLive(m_shape))
            return;
        ShapeDrawing d(context, ShapeDrawing::WithoutScale(*m_drawNode));
        Vector3 scale = m_drawNode->LossyScale();
        ShapeStyles::DrawLive(d, m_shape.Scaled({scale.x, scale.y}));
    }

    uint64_t LookKey(const ViewTransform& view) const override
    {
        // 0 tells DrawCache not to keep the drawing. A blast changes with time, which this key
        // does not contain.
        if (m_blastStart >= 0.0 || !m_drawNode || m_collider.Get() == nullptr)
            return 0;
        LookHash hash;
        hash.Add(static_cast<int>(m_look.kind));
        if (IsFigure())
            m_figure.AddTo(hash);
        else
            m_shape.AddTo(hash);
        ShapeDrawing::AddTransform(hash, *m_drawNode, view);
        return hash.Value();
    }

  private:
    bool IsFigure() const
    {
        return m_look.kind == ColliderLook::Kind::FIGURE;
    }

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
            // A limb of 0.2 by 0.8 gets width 0.2, length 0.8 and an offset 0.4 above the
            // collider's centre.
            m_figure.m_length = std::max(size.x, size.y);
            m_figure.m_offset = outline.m_offset + Vector2(0.0f, m_figure.m_length * 0.5f);
            break;
        }
        // Limbs handed to the ragdoll belong to a knocked-out character.
        const Rigidbody* body = collider.AttachedRigidbody();
        // The body must sit on the limb's own node: a body attached from another node doesn't make
        // this limb a ragdoll part.
        bool ragdolled = body && !body->IsKinematic() && &body->GetNode() == &node;
        m_figure.m_expression = ragdolled ? FigureExpression::DEAD : FigureExpression::NORMAL;
        return true;
    }

    Weak<Collider> m_collider;
    ColliderLook m_look;
    int m_seed = 0;
    ShapeParams m_shape;
    FigureParams m_figure;
    const Node* m_drawNode = nullptr; // valid while m_collider is alive
    Vector3 m_position{0.0f};
    bool m_active = false;
    bool m_enabled = false;
    // The state at the last refresh. It starts false, so a collider first met while disabled
    // doesn't burst, and a visual made anew after a blast doesn't repeat it.
    bool m_wasEnabled = false;
    // Negative while no blast has started; from 0 up it is the start time, and the other methods
    // switch to the blast on that test.
    double m_blastStart = -1.0;
    Matrix4 m_blastAt{1.0f};
};

ColliderVisuals::ColliderVisuals() = default;
ColliderVisuals::~ColliderVisuals() = default;

void ColliderVisuals::Clear()
{
    m_visuals.clear();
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
            // The look is settled here once, and the visual keeps it until it is erased. Colliders
            // answered with NONE get no entry and are asked about again on the next Sync, so a
            // rule added later can still claim them.
            const ColliderLook look = LookOf(*collider);
            if (look.kind == ColliderLook::Kind::NONE)
                continue;
            it = m_visuals.emplace(id, std::make_unique<Visual>(*collider, look)).first;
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
