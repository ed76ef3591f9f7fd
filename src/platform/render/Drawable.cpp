#include "Drawable.h"

#include <algorithm>

namespace platform
{
namespace
{
std::vector<Drawable*>& Registry()
{
    static std::vector<Drawable*> all;
    return all;
}
uint64_t s_nextSequence = 1;
} // namespace

Drawable::Drawable() : m_sequence(s_nextSequence++)
{
    Registry().push_back(this);
}

Drawable::~Drawable()
{
    auto& all = Registry();
    // Sequences grow with construction, so the list stays sorted and the entry is found by bisection.
    auto it = std::lower_bound(all.begin(), all.end(), m_sequence,
                               [](const Drawable* d, uint64_t seq) { return d->m_sequence < seq; });
    if (it != all.end() && *it == this)
        all.erase(it);
}

const std::vector<Drawable*>& Drawable::All()
{
    return Registry();
}
} // namespace platform
