#include "RandomAINameManager.h"

#include "RandomAINameLists.h"

#include "platform/math/Random.h"

#include <utility>

namespace VXGameplay
{
void RandomAINameManager::EnsureFilled()
{
    if (s_filled)
        return;
    s_filled = true;
    m_nameList = RandomAINameLists::Plain();
    m_nameListRestricted = RandomAINameLists::Restricted();
}

void RandomAINameManager::ResetLists()
{
    s_filled = false;
    m_currentIndex = 0;
    EnsureFilled();
}

const std::vector<std::string>& RandomAINameManager::NameList()
{
    EnsureFilled();
    return m_nameList;
}

const std::vector<std::string>& RandomAINameManager::NameListRestricted()
{
    EnsureFilled();
    return m_nameListRestricted;
}

std::string RandomAINameManager::Draw(const std::vector<std::string>& list)
{
    if (list.empty())
        return {};
    // The shared index may stand past the shorter list after long use of the longer one: that list then
    // starts over from its first entry.
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(list.size()))
        m_currentIndex = 0;
    std::string name = list[static_cast<size_t>(m_currentIndex)];
    ++m_currentIndex;
    if (m_currentIndex >= static_cast<int>(list.size()))
        m_currentIndex = 0;
    return name;
}

std::string RandomAINameManager::GetRandomName()
{
    EnsureFilled();
    return Draw(m_nameList);
}

std::string RandomAINameManager::GetRandomNameRestricted()
{
    EnsureFilled();
    return Draw(m_nameListRestricted);
}

void RandomAINameManager::Shuffle(std::vector<std::string>& list)
{
    if (list.size() < 2)
        return;
    // j is drawn below i (the upper bound is excluded), so an entry never stays by a swap with itself.
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i)
    {
        int j = platform::Random::Range(0, i);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

void RandomAINameManager::ShuffleList(int newSeed)
{
    EnsureFilled();
    if (newSeed > 0)
        platform::Random::InitState(static_cast<uint32_t>(newSeed));
    Shuffle(m_nameList);
    Shuffle(m_nameListRestricted);
}
} // namespace VXGameplay
