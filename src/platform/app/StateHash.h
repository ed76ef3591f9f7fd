#pragma once

#include <cstddef>
#include <cstdint>

namespace platform
{
class Node;

// A fingerprint of the running world: the placement of every node of the loaded scenes (world position and
// rotation, in scene and sibling order, active or not; user-interface nodes, those with a RectTransform, and
// what they hold are left out) and every fluid particle (position and velocity). Taken at
// checkpoints of a replay, it shows any change to what the simulation does, not only a run that differs from
// itself. Bit-exact: the floats' bits are hashed (64-bit FNV-1a), so the same data, seed, input and step give the
// same value.
class StateHash
{
  public:
    // Folds the world as it is now into the hash.
    void AddWorld();
    std::uint64_t Value() const
    {
        return m_hash;
    }

  private:
    void AddNodeTree(const Node& node);
    void AddBytes(const void* data, std::size_t size);
    void AddFloat(float value);

    std::uint64_t m_hash = 14695981039346656037ull; // the FNV-1a offset basis
};
} // namespace platform
