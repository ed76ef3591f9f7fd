/*
 * Keeps the list of live fluid sources, which each joins on construction and leaves on
 * destruction, and looks up a particle list's colours by kind.
 */
#include "FluidDrawSource.h"

#include <algorithm>

namespace platform
{
namespace
{
std::vector<FluidDrawSource*>& Registry()
{
    // Built on first use, so even a source constructed during static initialisation finds it
    // ready.
    static std::vector<FluidDrawSource*> all;
    return all;
}
uint64_t s_nextSequence = 1;
} // namespace

FluidDrawSource::FluidDrawSource() : m_sequence(s_nextSequence++)
{
    Registry().push_back(this);
}

FluidDrawSource::~FluidDrawSource()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<FluidDrawSource*>& FluidDrawSource::All()
{
    return Registry();
}

Color FluidParticleList::ColorOf(int kind) const
{
    // With two looks, kinds -1 and 2 both fall back to blue.
    if (kind < 0 || kind >= static_cast<int>(looks.size()))
        return {0.2f, 0.5f, 1.0f, 1.0f};
    return looks[static_cast<size_t>(kind)].color;
}

bool FluidParticleList::Glows(int kind) const
{
    return kind >= 0 && kind < static_cast<int>(looks.size()) && looks[static_cast<size_t>(kind)].glows;
}
} // namespace platform
