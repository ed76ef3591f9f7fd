/*
 * Gives each collider an id, adds it to and removes it from the physics world as it is enabled and
 * disabled, and reports where it lies. BuildOutline is the common path: the derived class appends
 * its pieces and widens the depth range, and GetBounds boxes the result. DepthRange uses stored
 * offsets instead while fixtures exist.
 */
#include "Collider.h"

#include "ColliderRegistry.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"

#include <algorithm>

#include <limits>

namespace platform
{
Collider::Collider()
{
    m_id = ColliderRegistry::Register(*this);
    m_registered = true;
}

Collider::~Collider()
{
    if (m_inWorld)
        if (PhysicsWorld* world = PhysicsWorld::TryGet())
            world->RemoveCollider(*this);
    // OnDestroy may already have given up the id; the flag keeps this from being done twice.
    if (m_registered)
        ColliderRegistry::Unregister(m_id);
}

Rigidbody* Collider::AttachedRigidbody() const
{
    for (const Node* n = &GetNode(); n; n = n->Parent())
        if (Rigidbody* body = n->GetComponent<Rigidbody>())
            return body->IsActiveAndEnabled() ? body : nullptr;
    return nullptr;
}

int Collider::Layer() const
{
    return GetNode().layer;
}

void Collider::BuildOutline(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const
{
    // Starts as an inverted range, so that the first depth merged in replaces both ends. If it is
    // still inverted afterwards, nothing was added and the node's own z is used.
    zMin = std::numeric_limits<float>::max();
    zMax = std::numeric_limits<float>::lowest();
    AppendPieces(world, pieces, zMin, zMax);
    if (zMin > zMax)
        zMin = zMax = world[3].z;
}

Bounds Collider::GetBounds() const
{
    std::vector<ConvexPiece> pieces;
    float zMin = 0.0f, zMax = 0.0f;
    BuildOutline(GetNode().LocalToWorldMatrix(), pieces, zMin, zMax);
    // An empty outline gives a box of zero size at the transformed centre.
    if (pieces.empty())
        return {GetNode().TransformPoint(m_center), Vector3(0.0f)};
    Vector2 lo = pieces[0].Min();
    Vector2 hi = pieces[0].Max();
    for (const ConvexPiece& piece : pieces)
    {
        lo = glm::min(lo, piece.Min());
        hi = glm::max(hi, piece.Max());
    }
    return Bounds::FromMinMax(Vector3(lo, zMin), Vector3(hi, zMax));
}

void Collider::DepthRange(float& zMin, float& zMax) const
{
    const BodyPose* pose = &m_static;
    if (m_carrier)
        pose = &m_carrier->Pose();
    // Without fixtures the depth is worked out afresh from the node's current matrix.
    if (m_fixtures.empty())
    {
        Bounds b = GetBounds();
        zMin = b.Min().z;
        zMax = b.Max().z;
        return;
    }
    // The offsets are relative to the recorded z: a pose at z = 3 with offsets -0.5 and 0.5 covers
    // 2.5 to 3.5.
    zMin = pose->position.z + m_zMin;
    zMax = pose->position.z + m_zMax;
}

void Collider::ShapeKey(std::vector<float>& key) const
{
    key.clear();
    // The shared values come first, so derived classes append only their own.
    key.insert(key.end(), {m_center.x, m_center.y, m_center.z, m_isTrigger ? 1.0f : 0.0f, m_friction, m_bounciness});
    AppendShapeKey(key);
}

void Collider::OnEnable()
{
    if (!Engine::IsQuitting())
        PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable()
{
    // Unlike OnEnable, this accepts that there may be no world left.
    if (PhysicsWorld* world = PhysicsWorld::TryGet())
        world->RemoveCollider(*this);
}

void Collider::OnDestroy()
{
    if (m_registered)
    {
        // From here on the id resolves to nothing, even before the destructor has run.
        ColliderRegistry::Unregister(m_id);
        m_registered = false;
    }
}

PLATFORM_COMPONENT(Collider, FIELD(m_center), FIELD(m_isTrigger), bounded(FIELD(m_friction), AtLeast(0)),
                   bounded(FIELD(m_bounciness), AtLeast(0)), FIELD(m_fluidPassThrough), FIELD(m_fluidSoftPush));
} // namespace platform
