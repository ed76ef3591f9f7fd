#include "StateHash.h"

#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

#include <cstring>

namespace platform
{
namespace
{
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;
} // namespace

void StateHash::AddBytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        m_hash ^= bytes[i];
        m_hash *= FNV_PRIME;
    }
}

void StateHash::AddFloat(float value)
{
    // Both zeros are one value: a sign that flips at rest is no change in the world.
    if (value == 0.0f)
        value = 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    AddBytes(&bits, sizeof(bits));
}

void StateHash::AddNodeTree(const Node& node)
{
    // The user interface is laid out, not simulated: a new button row must not read as a change to the world.
    if (node.GetComponent<RectTransform>())
        return;
    const Vector3 position = node.Position();
    const Quaternion rotation = node.Rotation();
    for (float v : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
        AddFloat(v);
    for (const Node* child : node.Children())
        AddNodeTree(*child);
}

void StateHash::AddWorld()
{
    Engine* engine = Engine::TryInstance();
    if (!engine)
        return;
    for (const Scene* scene : engine->LoadedScenes())
    {
        for (const Node* root : scene->Roots())
            AddNodeTree(*root);
    }
    for (const FluidSolver* solver : engine->FindObjectsOfType<FluidSolver>())
    {
        const FluidSimulation& simulation = solver->Simulation();
        const int count = simulation.GetParticleCount();
        AddBytes(&count, sizeof(count));
        for (int i = 0; i < count; ++i)
        {
            const glm::vec2 p = simulation.GetParticlePosition(i);
            const glm::vec2 v = simulation.GetParticleVelocity(i);
            for (float f : {p.x, p.y, v.x, v.y})
                AddFloat(f);
        }
    }
}
} // namespace platform
