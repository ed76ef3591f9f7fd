/*
 * Keeps particle state in parallel vectors, where one index means the same particle in each. Add,
 * RemoveDying, Permute and Clear treat all of these vectors alike, and a new field has to join all
 * four or the arrays drift apart. RemoveDying and Permute can renumber particles, so an index
 * returned by Add holds only until one of them runs.
 */
#include "FluidParticles.h"

#include <cstddef>

namespace platform
{

int FluidParticles::Add(glm::vec2 position, glm::vec2 velocity, int emitter, int material, float invMass)
{
    m_positionX.push_back(position.x);
    m_positionY.push_back(position.y);
    m_velocityX.push_back(velocity.x);
    m_velocityY.push_back(velocity.y);
    m_invMass.push_back(invMass);
    m_emitter.push_back(emitter);
    m_material.push_back(material);
    m_dying.push_back(0);
    return Count() - 1;
}

void FluidParticles::RemoveDying()
{
    const std::size_t count = m_positionX.size();
    std::size_t kept = 0;
    // Compacts in place: kept never exceeds i, so no unread particle is overwritten. With flags 0,
    // 1, 0, 0, particles 2 and 3 move to 1 and 2, and the size becomes 3.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (m_dying[i] != 0)
        {
            continue;
        }
        // Until the first dying particle is passed, each one is already in its place.
        if (kept != i)
        {
            m_positionX[kept] = m_positionX[i];
            m_positionY[kept] = m_positionY[i];
            m_velocityX[kept] = m_velocityX[i];
            m_velocityY[kept] = m_velocityY[i];
            m_invMass[kept] = m_invMass[i];
            m_emitter[kept] = m_emitter[i];
            m_material[kept] = m_material[i];
            m_dying[kept] = 0;
        }
        ++kept;
    }
    m_positionX.resize(kept);
    m_positionY.resize(kept);
    m_velocityX.resize(kept);
    m_velocityY.resize(kept);
    m_invMass.resize(kept);
    m_emitter.resize(kept);
    m_material.resize(kept);
    m_dying.resize(kept);
}

// Gathers into the scratch buffer, as reordering in place would overwrite values still needed.
// order must name each index once: {2, 0, 1} turns a, b, c into c, a, b.
template <typename T>
void FluidParticles::PermuteArray(std::vector<T>& values, std::vector<T>& scratch, const std::vector<int>& order)
{
    const std::size_t count = values.size();
    scratch.resize(count);
    const T* source = values.data();
    T* target = scratch.data();
    const int* index = order.data();
    for (std::size_t i = 0; i < count; ++i)
    {
        target[i] = source[index[i]];
    }
    // Swapping keeps both buffers alive, so a warmed-up solver reorders without allocating.
    values.swap(scratch);
}

void FluidParticles::Permute(const std::vector<int>& order)
{
    // The float arrays take turns with one scratch buffer, each leaving its former storage to the
    // next. Data pointers taken before the call therefore no longer match their arrays.
    PermuteArray(m_positionX, m_floatScratch, order);
    PermuteArray(m_positionY, m_floatScratch, order);
    PermuteArray(m_velocityX, m_floatScratch, order);
    PermuteArray(m_velocityY, m_floatScratch, order);
    PermuteArray(m_invMass, m_floatScratch, order);
    PermuteArray(m_emitter, m_intScratch, order);
    PermuteArray(m_material, m_intScratch, order);
    PermuteArray(m_dying, m_byteScratch, order);
}

void FluidParticles::Clear()
{
    // clear keeps the capacity, so refilling up to the former count does not allocate.
    m_positionX.clear();
    m_positionY.clear();
    m_velocityX.clear();
    m_velocityY.clear();
    m_invMass.clear();
    m_emitter.clear();
    m_material.clear();
    m_dying.clear();
}

std::size_t FluidParticles::MemoryBytes() const
{
    const std::size_t floats = m_positionX.capacity() + m_positionY.capacity() + m_velocityX.capacity() +
                               m_velocityY.capacity() + m_invMass.capacity() + m_floatScratch.capacity();
    const std::size_t ints = m_emitter.capacity() + m_material.capacity() + m_intScratch.capacity();
    return floats * sizeof(float) + ints * sizeof(std::int32_t) + m_dying.capacity() + m_byteScratch.capacity();
}

} // namespace platform
