#pragma once

#include "BodyPose.h"
#include "Bounds.h"
#include "ConvexPiece.h"

#include "platform/scene/Component.h"

#include <box2d/b2_math.h>

#include <vector>

class b2Fixture;

namespace platform
{
class Rigidbody;

// Base of the collider components: a solid or trigger outline in the x–y plane, on the node's layer.
// It moves with the nearest Rigidbody on its node or an ancestor; without one it is static and follows its node
// whenever code moves, turns or scales it. Enabling, disabling and destroying take effect before the next physics
// step and before any query.
class Collider : public Component
{
  public:
    Vector3 m_center{0.0f}; // offset in the node's space
    bool m_isTrigger = false;
    float m_friction = 0.6f;
    float m_bounciness = 0.0f;
    // The fluid reports touching it but flows through it, as round a figure standing in it (the depth the
    // plane leaves out), instead of being shoved along by it.
    bool m_fluidPassThrough = false;
    // The fluid is kept out of it but only nudged aside: it never gives the fluid much more than its own speed,
    // where a hard wall moved by code would fling what it sweeps. Letting the fluid through wins.
    bool m_fluidSoftPush = false;

    Collider();
    ~Collider() override;

    // Positive, unique for the collider's life and never reused; see ColliderRegistry.
    int Id() const
    {
        return m_id;
    }
    // The nearest Rigidbody on the node or its ancestors, when it is active and enabled; nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    // World box around the outline (x and y) and its depth (z).
    Bounds GetBounds() const;
    // False only for a polygon marked as a mesh whose outline is not convex.
    virtual bool IsConvex() const
    {
        return true;
    }
    // The outline as convex pieces in world x–y, as if the node's local-to-world matrix were `world`, with the
    // depth it covers along z.
    void BuildOutline(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const;
    // The Box2D fixtures carrying the collider now (none while it is inactive); each holds Id() as user data.
    const std::vector<b2Fixture*>& Fixtures() const
    {
        return m_fixtures;
    }
    // The depth range the collider covers along z, in world units.
    void DepthRange(float& zMin, float& zMax) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Adds the outline's pieces; `world` maps the node's space to world space.
    virtual void AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin,
                              float& zMax) const = 0;
    // Adds every designer value the outline depends on, so that a change is noticed and the outline rebuilt.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

    static Vector3 TransformPoint(const Matrix4& m, const Vector3& p)
    {
        return Vector3(m * Vector4(p, 1.0f));
    }
    static float AxisScale(const Matrix4& m, int axis)
    {
        return glm::length(Vector3(m[axis]));
    }

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class MovingTouches;

    void ShapeKey(std::vector<float>& key) const;

    int m_id = 0;
    bool m_registered = false;
    bool m_inWorld = false;
    bool m_built = false;           // the outline was made for the current carrier and values
    Rigidbody* m_carrier = nullptr; // the body whose Box2D body holds the fixtures; nullptr when static
    BodyPose m_static;              // the collider's own Box2D body while it is static
    std::vector<b2Fixture*> m_fixtures;
    std::vector<float> m_shapeKey;
    Matrix4 m_relative{1.0f};   // the node's placement relative to its carrying body's node
    bool m_movedByCode = false; // a static collider whose node code has moved since it was placed
    int m_appliedLayer = -1;
    // Where the collider's Box2D body stood at the last check for touches it made by moving.
    b2Transform m_touchPose;
    bool m_touchPoseKnown = false;
    // Depth range relative to the z of the node whose pose the carrying body follows.
    float m_zMin = 0.0f;
    float m_zMax = 0.0f;
};
} // namespace platform
