#include "LeaderboardGalleryRow.h"

#include "kit/motion/RandomAINameManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void LeaderboardGalleryRow::Awake()
{
    auto add = [this](const std::string& name, bool local) {
        auto& player = platform::Node::Create(name, &GetNode())->AddComponent<RankedPlayer>();
        player.Init(name, local);
        m_players.emplace_back(&player);
    };
    add(m_localName, true);
    // A fresh order of rivals from the run's random sequence; the restricted list keeps to Latin script,
    // which the gallery's font can show.
    RandomAINameManager::ShuffleList();
    for (int i = 0; i < m_rivalCount; ++i)
        add(RandomAINameManager::GetRandomNameRestricted(), false);
}

void LeaderboardGalleryRow::OnEnable()
{
    StartRoutine(ScoreForever());
}

platform::Routine LeaderboardGalleryRow::ScoreForever()
{
    for (;;)
    {
        co_await platform::WaitSeconds{m_interval};
        // Everyone may score in a round; all changes of one frame give a single re-sort.
        for (const auto& weak : m_players)
            if (RankedPlayer* player = weak.Get())
                player->AddPoints(platform::Random::Range(0, m_maxPoints + 1));
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::LeaderboardGalleryRow, FIELD(m_rivalCount), FIELD(m_localName), FIELD(m_interval),
                   FIELD(m_maxPoints))
