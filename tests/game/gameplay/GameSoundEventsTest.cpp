/*
 * Makes one thing happen at a time to the game's prefabs and compares the sounds then playing with
 * the exact list expected. The fixture installs a real audio manager over the shipped sound list
 * at the global access point, and the actors reach it there by themselves. Playing reads the
 * effect voices, so the checks concern which clips run, not what they sound like.
 */
#include "GameplayTestScene.h"

#include "audio/AudioTestScene.h"
#include "audio/EffectVoices.h"
#include "platform/physics/Collision.h"

#include <functional>
#include <memory>

using platform::Vector3;

namespace
{
// The actors with the shipped audio manager installed (on the null back end): what each makes heard.
class GameSoundEvents : public GameplayTestScene
{
  protected:
    void SetUp() override
    {
        // The null back end is asked for first, so the test needs no sound device.
        platform::AudioSystem::PreferBackEnds("null");
        GameplayTestScene::SetUp();
        m_audio = std::make_unique<audio_test::ShippedAudio>();
        m_manager = std::make_unique<VXAudio::AudioManager>();
        m_manager->Initialise(m_audio.get());
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(m_manager.get());
    }

    void TearDown() override
    {
        // The global access point holds a bare pointer, so it is cleared before the manager it
        // points to is destroyed.
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
        m_manager.reset();
        GameplayTestScene::TearDown();
    }

    // The sounds of the list that are playing now.
    std::vector<std::string> Playing() const
    {
        std::vector<std::string> out;
        const VXAudio::EffectVoices& voices = *m_manager->GetEffectVoices();
        // Names come out in the order of the sound list, not in the order they started, so the
        // expected lists below must follow that order. Entries without a clip are skipped, as
        // there is nothing to look up.
        for (const auto& [name, entry] : m_audio->List().Entries())
            if (entry->audioClip && voices.CopiesPlaying(*entry->audioClip) > 0)
                out.emplace_back(name);
        return out;
    }

    // The prefab must hold a T on its root or below it, since the result is dereferenced
    // unchecked.
    template <class T> static T& Placed(const char* path, Vector3 position = Vector3(0.0f))
    {
        platform::Node* node = platform::Resources::Instantiate(path);
        node->SetPosition(position);
        return *node->GetComponentInChildren<T>();
    }

    std::unique_ptr<audio_test::ShippedAudio> m_audio;
    std::unique_ptr<VXAudio::AudioManager> m_manager;
};
} // namespace

TEST_F(GameSoundEvents, EachThingThatHappensInALevelIsHeard)
{
    const struct
    {
        const char* what;
        std::function<void()> happen;
        std::vector<std::string> heard;
    } cases[] = {
        {"a pin pulled", [] { Placed<Key>("Prefabs/Gameplay/PinShort").RemoveKey(); }, {"PinSlide"}},
        {"the hero dies", [] { Placed<Person>("Prefabs/Gameplay/Male").Die(DeathCause::BURNED); }, {"HeroScream"}},
        {"the enemy dies", [] { Placed<BadGuy>("Prefabs/Gameplay/Enemy").Die(DeathCause::DROWNED); }, {"EnemyDeath"}},
        {"a bomb goes off", [] { Placed<BombController>("Prefabs/Gameplay/Bomb").Explode(); }, {"Explosion"}},
        {"the hero takes a coin",
         [] {
             // The hero stands five units from the coin, so the pickup comes only from the
             // collision made by hand here.
             Person& hero = Placed<Person>("Prefabs/Gameplay/Male", {5, 0, 0});
             CoinController& coin = Placed<CoinController>("Prefabs/Gameplay/Coin");
             platform::Collision collision;
             collision.node = &hero.GetNode();
             platform::Lifecycle::CollisionEnter(coin, collision);
         },
         {"CoinPickup"}},
        {"water meets lava at a rock spawner",
         [] {
             RockSpawner& spawner = Placed<RockSpawner>("Prefabs/Gameplay/Rock");
             TestFluidReport report;
             const platform::Collider* collider = spawner.GetNode().GetComponent<platform::Collider>();
             // Both fluids touch the same collider within one report, so the spawner meets them
             // together.
             report.Touch(collider, FluidKind::LAVA);
             report.Touch(collider, FluidKind::WATER);
             spawner.OnHit(report);
         },
         {"LavaSizzle", "SteamHiss", "RockClatter"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Frames(1);
        c.happen();
        Frames(1);
        // Compares whole lists, so an extra sound fails as surely as a missing one.
        EXPECT_EQ(Playing(), c.heard);
        // Long enough for these clips to end, which also gives the next case a silent start.
        Seconds(2.0f);
        EXPECT_TRUE(Playing().empty());
    }
}
