/*
 * Keeps a process-wide list of the live UI draw sources: each adds itself when constructed and
 * removes itself when destroyed, so the list stays in construction order.
 */
#include "UIDrawSource.h"

#include <algorithm>

namespace platform
{
namespace
{
std::vector<UIDrawSource*>& Registry()
{
    static std::vector<UIDrawSource*> all;
    return all;
}
uint64_t s_nextSequence = 1;
} // namespace

UIDrawSource::UIDrawSource() : m_sequence(s_nextSequence++)
{
    Registry().push_back(this);
}

UIDrawSource::~UIDrawSource()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<UIDrawSource*>& UIDrawSource::All()
{
    return Registry();
}
} // namespace platform
