#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace platform
{

// Particle state as parallel arrays, so that each pass of the solver streams only what it reads.
class FluidParticles
{
  public:
    int Count() const
    {
        return static_cast<int>(m_positionX.size());
    }

    int Add(glm::vec2 position, glm::vec2 velocity, int emitter, int material, float invMass);
    // Drops every particle flagged as dying, keeping the others in order.
    void RemoveDying();
    // Reorders so that the new particle i is the old particle order[i].
    void Permute(const std::vector<int>& order);
    void Clear();
    // Bytes held by the arrays, spare capacity included.
    std::size_t MemoryBytes() const;

    std::vector<float> m_positionX;
    std::vector<float> m_positionY;
    std::vector<float> m_velocityX;
    std::vector<float> m_velocityY;
    std::vector<float> m_invMass;
    std::vector<std::int32_t> m_emitter;
    std::vector<std::int32_t> m_material;
    std::vector<std::uint8_t> m_dying;

  private:
    template <typename T>
    static void PermuteArray(std::vector<T>& values, std::vector<T>& scratch, const std::vector<int>& order);

    std::vector<float> m_floatScratch;
    std::vector<std::int32_t> m_intScratch;
    std::vector<std::uint8_t> m_byteScratch;
};

} // namespace platform
