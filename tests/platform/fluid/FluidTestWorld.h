/*
 * Puts a Box2D world and a fluid simulation side by side for tests, with helpers that place boxes,
 * pour blocks of fluid, step both and measure the result. The constructor creates the static
 * ground body that carries the walls and registers two materials whose ids the block helper uses.
 * Collider ids travel in the fixtures' user data. Stepping passes the Box2D world to the fluid,
 * and the measuring helpers then read the particles without changing them.
 */
#pragma once

#include "platform/fluid/FluidSimulation.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace testing_support
{
// A plain Box2D world with a fluid solver, stepped the way the game steps them: the fluid, then the bodies.
class FluidTestWorld
{
  public:
    static constexpr float STEP = 1.0f / 60.0f;

    explicit FluidTestWorld(const platform::FluidSettings& settings = {}) : world(b2Vec2(0.0f, -10.0f)), fluid(settings)
    {
        // One struct is registered twice, with four fields changed in between, so whatever is not
        // set here has the same value in both materials.
        b2BodyDef def;
        ground = world.CreateBody(&def);
        platform::FluidMaterial water;
        waterMaterial = fluid.AddMaterial(water);
        water.density = 1.5f;
        water.viscosity = 25.0f;
        water.wallDrag = 6.0f;
        water.liveliness = 0.5f;
        lavaMaterial = fluid.AddMaterial(water);
    }

    // A static box, centre and half extents, with its collider id.
    b2Fixture* Wall(float cx, float cy, float hx, float hy, int id, bool sensor = false)
    {
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, b2Vec2(cx, cy), 0.0f);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        def.userData.pointer = static_cast<std::uintptr_t>(id);
        // Box2D clones the shape when it makes the fixture, so the local shape may go out of scope
        // here.
        return ground->CreateFixture(&def);
    }

    // A closed box of the given interior, walls `thickness` thick, lower-left interior corner at the origin.
    void ClosedBox(float width, float height, float thickness = 0.5f, int firstId = 1)
    {
        // SetAsBox takes half extents, hence half the thickness. For a 3 x 3 interior with 0.5
        // walls, t is 0.25 and the floor spans y from -0.5 to 0. Adding the full thickness to the
        // half length makes it reach from x = -0.5 to 3.5, so the walls overlap at the corners and
        // leave no gap.
        const float t = 0.5f * thickness;
        Wall(0.5f * width, -t, 0.5f * width + thickness, t, firstId);
        Wall(0.5f * width, height + t, 0.5f * width + thickness, t, firstId + 1);
        Wall(-t, 0.5f * height, t, 0.5f * height + thickness, firstId + 2);
        Wall(width + t, 0.5f * height, t, 0.5f * height + thickness, firstId + 3);
    }

    // Mass follows from density times area: a half size of 0.2 at density 0.6 gives 0.4 x 0.4 x
    // 0.6 = 0.096.
    b2Body* DynamicBox(float x, float y, float halfSize, float density, int id)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(halfSize, halfSize);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density;
        fixture.userData.pointer = static_cast<std::uintptr_t>(id);
        body->CreateFixture(&fixture);
        return body;
    }

    // Starts without velocity and ignores forces, so it stays put until the caller sets a velocity
    // on the returned body. The world owns that body.
    b2Body* KinematicBox(float x, float y, float hx, float hy, int id)
    {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(x, y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.userData.pointer = static_cast<std::uintptr_t>(id);
        body->CreateFixture(&fixture);
        return body;
    }

    // Turns two corners into the centre and half extents FillBox wants: (0.05, 0.05) to (1.2, 2.0)
    // becomes centre (0.625, 1.025) and half extents (0.575, 0.975). A negative material means
    // water. Each call makes its own emitter and returns its id, not the number of particles.
    int Block(float x0, float y0, float x1, float y1, int material = -1, glm::vec2 velocity = {})
    {
        const int emitter = fluid.CreateEmitter(material < 0 ? waterMaterial : material);
        fluid.FillBox(emitter, glm::vec2(0.5f * (x0 + x1), 0.5f * (y0 + y1)),
                      glm::vec2(0.5f * (x1 - x0), 0.5f * (y1 - y0)), 0.0f, velocity);
        return emitter;
    }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            // The fluid goes first, so it meets the bodies where the previous world step left
            // them.
            fluid.Step(STEP, &world);
            world.Step(STEP, 8, 3);
        }
    }

    int CountInside(float x0, float y0, float x1, float y1) const
    {
        int n = 0;
        for (int i = 0; i < fluid.GetParticleCount(); ++i)
        {
            const glm::vec2 p = fluid.GetParticlePosition(i);
            // The edges count as inside, while a NaN coordinate fails the comparisons and counts
            // as outside.
            n += p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 ? 1 : 0;
        }
        return n;
    }

    float Highest() const
    {
        // Stays at this value when there are no particles.
        float top = -1e30f;
        for (float y : fluid.GetPositionsY())
        {
            top = std::max(top, y);
        }
        return top;
    }

    // Every particle position and the step's report, folded into one number.
    std::uint64_t Hash() const
    {
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&hash](const void* data, std::size_t bytes) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t k = 0; k < bytes; ++k)
            {
                // Multiplying after each xor makes the result depend on the order of the bytes;
                // the unsigned overflow simply wraps.
                hash = (hash ^ p[k]) * 1099511628211ull;
            }
        };
        mix(fluid.GetPositionsX().data(), fluid.GetPositionsX().size_bytes());
        mix(fluid.GetPositionsY().data(), fluid.GetPositionsY().size_bytes());
        for (const platform::FluidContact& c : fluid.GetContacts())
        {
            // Fields go in one by one so that padding in the struct, whose bytes are unspecified,
            // cannot make equal runs differ.
            mix(&c.particle, sizeof c.particle);
            mix(&c.colliderId, sizeof c.colliderId);
            mix(&c.distance, sizeof c.distance);
        }
        return hash;
    }

    b2World world;
    b2Body* ground = nullptr;
    platform::FluidSimulation fluid;
    int waterMaterial = 0;
    int lavaMaterial = 1;
};
} // namespace testing_support
