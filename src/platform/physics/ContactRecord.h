#pragma once

#include <box2d/box2d.h>

namespace platform
{
// A solid contact that began in the last step, kept until the contact callbacks are delivered. Ids are the
// colliders' (A the lower), so that nothing destroyed meanwhile is reached.
struct ContactRecord
{
    int idA = 0;
    int idB = 0;
    int pointCount = 0;
    b2Vec2 points[b2_maxManifoldPoints];
    float separations[b2_maxManifoldPoints] = {};
    b2Vec2 normal; // from A to B
    b2Vec2 velocityA;
    b2Vec2 velocityB;
};
} // namespace platform
