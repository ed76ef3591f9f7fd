#pragma once

#include <cstddef>

namespace platform
{
class Collider;

// Stable integer ids for colliders. Every collider gets a positive id when it is made; ids are never reused, so an
// id kept by another service (the fluid solver's contact report) resolves to nothing once its collider is gone.
class ColliderRegistry
{
  public:
    // The live collider with this id, or nullptr once it has been destroyed (or for an id never given).
    static Collider* Find(int id);
    static size_t Count();

  private:
    friend class Collider;
    static int Register(Collider& collider);
    static void Unregister(int id);
};
} // namespace platform
