#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace platform
{

enum class FluidShapeType : std::uint8_t
{
    Circle,
    Polygon,
    Segment,
};

// A rigid body as the fluid sees it during one step: its motion when the step began and the working velocity the
// fluid's impulses change.
struct FluidBody
{
    // The physics engine's body, handed back when the impulses are applied.
    void* handle = nullptr;
    glm::vec2 centre{};
    glm::vec2 velocity{};
    float angularVelocity = 0.0f;
    // Zero for static and kinematic bodies, which the fluid cannot push.
    float invMass = 0.0f;
    // About the centre of mass; zero when the body cannot turn.
    float invInertia = 0.0f;
    glm::vec2 startVelocity{};
    float startAngularVelocity = 0.0f;
};

// What a shape is for the fluid, apart from its outline.
struct FluidSurface
{
    // Id for the contact report; 0 keeps the shape out of the report.
    int id = 0;
    // Sensors are reported but never pushed against.
    bool sensor = false;
    // Keeps the fluid out but pushes it gently: it gives a particle little more than the body's own speed, and the
    // pressure does not see it.
    bool soft = false;
    float friction = 0.6f;
};

// One collision shape in world coordinates.
struct FluidCollider
{
    static constexpr int MAX_VERTICES = 8;

    FluidShapeType type = FluidShapeType::Circle;
    // Sensors are reported but never pushed against.
    bool sensor = false;
    // See FluidSurface::soft.
    bool soft = false;
    // Id for the contact report; 0 keeps the shape out of the report.
    int id = 0;
    // Coulomb friction of the surface, mixed with the fluid's own.
    float friction = 0.6f;
    int body = 0;
    int vertexCount = 0;
    // Rounding added around the core shape (a circle's radius, a polygon's skin).
    float radius = 0.0f;
    glm::vec2 vertices[MAX_VERTICES]{};
    glm::vec2 normals[MAX_VERTICES]{};
    glm::vec2 lower{};
    glm::vec2 upper{};
    // Farthest point of the shape from its body's centre, for bounding rotation.
    float reach = 0.0f;
};

// The colliders and bodies of one step, read from the physics world before the step and written back after it.
class FluidColliderSet
{
  public:
    void Clear();
    int AddBody(const FluidBody& body);
    void AddCircle(int body, const FluidSurface& surface, glm::vec2 centre, float radius);
    // Vertices counter-clockwise and convex, at most FluidCollider::MAX_VERTICES.
    void AddPolygon(int body, const FluidSurface& surface, const glm::vec2* vertices, int count, float radius);
    void AddSegment(int body, const FluidSurface& surface, glm::vec2 a, glm::vec2 b, float radius);

    // Signed distance from p to the collider's surface, negative inside; normal points out of the collider.
    static float Distance(const FluidCollider& collider, glm::vec2 p, glm::vec2& normal);
    // Signed distance from p to the collider's surface, exact inside and off faces, too small near a polygon's
    // corners (as if the corners were sharp); cheaper than the distance, for sampling.
    static float Separation(const FluidCollider& collider, glm::vec2 p);

    const std::vector<FluidBody>& Bodies() const
    {
        return m_bodies;
    }
    std::vector<FluidBody>& Bodies()
    {
        return m_bodies;
    }
    const std::vector<FluidCollider>& Colliders() const
    {
        return m_colliders;
    }

  private:
    FluidCollider& NewCollider(int body, const FluidSurface& surface, FluidShapeType type);
    void FinishCollider(FluidCollider& collider);

    std::vector<FluidBody> m_bodies;
    std::vector<FluidCollider> m_colliders;
};

} // namespace platform
