#pragma once

#include <string>
#include <vector>

namespace VXGameplay
{
// Display names for computer rivals, drawn in order from two lists that share one index.
class RandomAINameManager
{
  public:
    // The next name of the plain list (many scripts).
    static std::string GetRandomName();
    // The next name of the restricted list (Latin script and player handles).
    static std::string GetRandomNameRestricted();
    // Shuffles both lists in place; a positive seed reseeds the global random generator first.
    static void ShuffleList(int newSeed = -1);

    static int CurrentIndex()
    {
        return m_currentIndex;
    }
    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();
    // Back to the fixed starting order at index 0 (for a fresh run in tests and tools).
    static void ResetLists();

  private:
    static std::string Draw(const std::vector<std::string>& list);
    static void EnsureFilled();
    static void Shuffle(std::vector<std::string>& list);

    static inline int m_currentIndex = 0;
    static inline bool s_filled = false;
    static inline std::vector<std::string> m_nameList;
    static inline std::vector<std::string> m_nameListRestricted;
};
} // namespace VXGameplay
