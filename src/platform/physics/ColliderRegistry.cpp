#include "ColliderRegistry.h"

#include <unordered_map>

namespace platform
{
namespace
{
struct RegistryState
{
    int nextId = 1;
    // Looked up by id only, never iterated, so its order cannot leak into the simulation.
    std::unordered_map<int, Collider*> colliders;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}
} // namespace

Collider* ColliderRegistry::Find(int id)
{
    const auto& colliders = State().colliders;
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second;
}

size_t ColliderRegistry::Count()
{
    return State().colliders.size();
}

int ColliderRegistry::Register(Collider& collider)
{
    RegistryState& state = State();
    int id = state.nextId++;
    state.colliders.emplace(id, &collider);
    return id;
}

void ColliderRegistry::Unregister(int id)
{
    State().colliders.erase(id);
}
} // namespace platform
