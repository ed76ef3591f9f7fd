/*
 * Supplies the fixture that gameplay tests share, together with a hand-filled fluid report and
 * builders for walls, doors, characters and enemies. SetUp puts global state into a known
 * condition, starts recording hub events and log lines, and adds haptics and a camera; TearDown
 * undoes the registrations before the base fixture ends. A test then picks a scene and starts the
 * game manager if it needs them, builds its actors, feeds them reports or input, and advances time
 * with Frames or Seconds. Actors are assembled under an inactive root, because their references
 * must be in place before they wake.
 */
#pragma once

#include "game/flow/FlowTestScene.h"
#include "game/flow/GameplayEvents.h"
#include "game/gameplay/BadGuy.h"
#include "game/gameplay/BombController.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/ExplosionEffectController.h"
#include "game/gameplay/FluidReport.h"
#include "game/gameplay/Key.h"
#include "game/gameplay/Person.h"
#include "game/gameplay/PlayerInputController.h"
#include "game/gameplay/RagdollController.h"
#include "game/gameplay/RockSpawner.h"
#include "haptics/HapticsManager.h"
#include "platform/animation/AnimatorTestSupport.h"
#include "platform/app/Log.h"
#include "platform/data/LayerMask.h"
#include "platform/haptics/HapticService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A contact report written by hand: the contacts of one solver step in order, with the kind and position of every
// particle they name.
class TestFluidReport final : public FluidReport
{
  public:
    // One contact. A particle may appear in several entries, while its kind and position are kept
    // once in the maps below.
    struct Entry
    {
        int particle = 0;
        int colliderId = 0;
        float distance = 0.0f;
    };

    // Appends a contact of a new particle of `kind` touching `collider`; returns the particle.
    int Touch(const platform::Collider* collider, FluidKind kind, float distance = 0.0f,
              platform::Vector3 position = platform::Vector3(0.0f))
    {
        // The next id is the number of particles so far: 0, 1, 2 and so on. Nothing is removed
        // from the map, so an id is not given out twice.
        const int particle = static_cast<int>(m_kinds.size());
        m_kinds[particle] = kind;
        m_positions[particle] = position;
        Again(particle, collider, distance);
        return particle;
    }
    // Appends another contact of an existing particle.
    void Again(int particle, const platform::Collider* collider, float distance = 0.0f)
    {
        // Null stands for a collider that cannot be resolved, which lets a test check how actors
        // treat contacts with unknown ids.
        m_entries.push_back({particle, collider ? collider->Id() : UNKNOWN_COLLIDER, distance});
    }
    int Water(const platform::Collider* collider)
    {
        return Touch(collider, FluidKind::WATER);
    }
    int Lava(const platform::Collider* collider)
    {
        return Touch(collider, FluidKind::LAVA);
    }

    int Count() const override
    {
        return static_cast<int>(m_entries.size());
    }
    int Particle(int contact) const override
    {
        // The index is not checked; callers must stay within 0 and Count() - 1.
        return m_entries[static_cast<size_t>(contact)].particle;
    }
    int ColliderId(int contact) const override
    {
        return m_entries[static_cast<size_t>(contact)].colliderId;
    }
    float Distance(int contact) const override
    {
        return m_entries[static_cast<size_t>(contact)].distance;
    }
    platform::Collider* ResolveCollider(int colliderId) const override
    {
        // Goes through the real registry, so a collider must be registered at the time of the
        // lookup, not just when the contact was added.
        return platform::ColliderRegistry::Find(colliderId);
    }
    FluidKind KindOf(int particle) const override
    {
        // at() throws for a particle that was not created through Touch, so a wrong id fails
        // loudly and adds no default entry.
        return m_kinds.at(particle);
    }
    platform::Vector3 ParticlePosition(int particle) const override
    {
        return m_positions.at(particle);
    }
    void KillParticle(int particle) override
    {
        // Killing is only recorded. The particle's contacts stay in the report, and killing it
        // twice lists it twice.
        m_killed.push_back(particle);
    }

    const std::vector<int>& Killed() const
    {
        return m_killed;
    }

    // A large id kept apart from those of real colliders, so that looking it up should find
    // nothing.
    static constexpr int UNKNOWN_COLLIDER = 1 << 30;

  private:
    // Order matters: actors act on the first contact that concerns them, so tests append entries
    // in the order they want them seen.
    std::vector<Entry> m_entries;
    std::map<int, FluidKind> m_kinds;
    std::map<int, platform::Vector3> m_positions;
    std::vector<int> m_killed;
};

// What a character fixture is made of.
struct CharacterParts
{
    // These are plain pointers into the node tree and own nothing. They must not be used once the
    // root has been destroyed.
    platform::Node* root = nullptr;
    platform::Node* head = nullptr;
    platform::Node* headTop = nullptr;
    platform::Node* limb = nullptr;
    platform::CapsuleCollider* base = nullptr;
    platform::SphereCollider* headCollider = nullptr;
    platform::Rigidbody* limbBody = nullptr;
    RagdollController* ragdoll = nullptr;
    VXCore::UI::UIAnimator* animator = nullptr;
};

// The loop of the main scene around small hand-made fixtures: a camera, the game's layers and tags, a game manager
// with no chunk tables (so completing or failing a level loads nothing), and a record of the hub's events, the
// haptics asked for and the log.
class GameplayTestScene : public FlowTestScene
{
  protected:
    // One tick is a sixtieth of a second, so 54 frames are 0.9 s and 60 frames are one second.
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override
    {
        FlowTestScene::SetUp();
        // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still
        // calls TearDown.
        ASSERT_TRUE(platform::Resources::SetRoot(PINFLOW_ASSETS_DIR));
        VXGameplay::Chunks::SimpleLevels = {""};
        // A static flag outlives the scene, so a value left by an earlier test has to be cleared
        // here.
        CoinController::m_calledGameComplete = false;
        platform::Time::timeScale = 1.0f;
        platform::Log::AddSink(m_log);
        platform::Log::SetConsoleEnabled(false);
        GameplayEvents::SubscribeLevelComplete(platform::Bind(this, &GameplayTestScene::OnLevelComplete));
        GameplayEvents::SubscribeGameOver(platform::Bind(this, &GameplayTestScene::OnGameOver));
        GameplayEvents::SubscribeDisableInputEvent(platform::Bind(this, &GameplayTestScene::OnDisableInput));
        // A device strong enough to vibrate, and the haptics manager the start-up would install.
        platform::HapticService::Instance().SetSystemMemoryOverride(4096);
        // Pulses are counted in a process-wide service; clearing them keeps those of earlier tests
        // out of HapticPulses().
        platform::HapticService::Instance().ClearPulses();
        auto& haptics = platform::Node::Create("Haptics")->AddComponent<VXHaptics::Haptics::HapticsManager>();
        haptics.Initialise();
        // The singleton receives a plain pointer to a component of this scene, which is why
        // TearDown sets it back to null.
        VXCore::Vovirare::Instance().InitialiseHapticsVovirare(&haptics);
        platform::Node* camera = platform::Node::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->SetPosition({0, 0, -10});
        m_camera = &camera->AddComponent<platform::Camera>();
        m_camera->m_orthographicSize = 5.25f;
    }

    void TearDown() override
    {
        // Done before the base fixture takes the scene down, so the singleton is not left pointing
        // at a destroyed component.
        VXCore::Vovirare::Instance().InitialiseHapticsVovirare(nullptr);
        platform::HapticService::Instance().SetSystemMemoryOverride(std::nullopt);
        platform::HapticService::Instance().ClearPulses();
        // The binding is built anew, so removal depends on the same object and method as in SetUp.
        // Each subscription there needs its counterpart here, or the hub would call into a
        // destroyed fixture.
        GameplayEvents::UnsubscribeLevelComplete(platform::Bind(this, &GameplayTestScene::OnLevelComplete));
        GameplayEvents::UnsubscribeGameOver(platform::Bind(this, &GameplayTestScene::OnGameOver));
        GameplayEvents::UnsubscribeDisableInputEvent(platform::Bind(this, &GameplayTestScene::OnDisableInput));
        platform::Log::RemoveSink(m_log);
        platform::Log::SetConsoleEnabled(true);
        platform::Time::timeScale = 1.0f;
        // The base goes last, mirroring SetUp where it goes first, so the engine is still there
        // while the steps above run.
        FlowTestScene::TearDown();
    }

    // Makes the next nodes part of a scene named "MainScene", where failures start the failure sequence.
    void UseMainScene()
    {
        // Call this before creating nodes, and before StartFlow when both are used: it changes the
        // active scene and does not move nodes that already exist.
        platform::Scene& scene = m_engine.CreateScene("MainScene");
        m_engine.SetActiveScene(&scene);
    }

    // The game manager the actors complete levels through, set up as in the main scene.
    void StartFlow()
    {
        StartGameManager();
        Frames(2);
    }

    static int Layer(const char* name)
    {
        return platform::LayerMask::NameToLayer(name);
    }

    // A node, made inactive so its components can be set up before they wake; Wake() activates it.
    static platform::Node* Sleeping(const std::string& name, platform::Vector3 position,
                                    platform::Node* parent = nullptr)
    {
        platform::Node* node = platform::Node::Create(name, parent);
        // Components added from now on do not wake yet. Callers fill in their fields and then call
        // SetActive(true) on the node.
        node->SetActive(false);
        // The position is in world space, also when a parent is given.
        node->SetPosition(position);
        return node;
    }

    // A box without a rigidbody, active from the start. Tests also use it for spikes, trigger
    // zones and obstacles by changing tag, layer or collider afterwards.
    static platform::Node* Wall(platform::Vector3 position, platform::Vector3 size, const std::string& name = "Wall")
    {
        platform::Node* node = platform::Node::Create(name);
        node->SetPosition(position);
        node->AddComponent<platform::BoxCollider>().m_size = size;
        return node;
    }

    static platform::Node* Door(platform::Vector3 position)
    {
        platform::Node* node = Wall(position, {0.6f, 1.6f, 1.0f}, "Door");
        node->layer = Layer("Door");
        // A trigger can be found by the look-out but does not block a character walking up to it.
        node->GetComponent<platform::BoxCollider>()->m_isTrigger = true;
        return node;
    }

    // A character or an enemy: root at the body's centre with the base capsule, a head trigger named "Head", the
    // raycast point at the centre, the head top above the head, one limb body and an animator with the states the
    // actors play. `layer` is "Person" or "BadGuy".
    static CharacterParts CharacterBody(const std::string& name, platform::Vector3 position, const char* layer)
    {
        using namespace testing_support;
        CharacterParts parts;
        // The root stays inactive until MakePerson or MakeEnemy has wired the actor, and the child
        // nodes created under it stay asleep with it.
        parts.root = Sleeping(name, position);
        parts.root->tag = layer;
        parts.root->layer = Layer(layer);
        parts.base = &parts.root->AddComponent<platform::CapsuleCollider>();
        // The body below the head, so that fluid can reach the head.
        parts.base->m_radius = 0.3f;
        parts.base->m_height = 0.9f;
        parts.base->m_center = {0, -0.2f, 0};
        parts.head = platform::Node::Create("Head", parts.root);
        parts.head->SetLocalPosition({0, 0.45f, 0});
        parts.head->tag = layer;
        parts.head->layer = Layer(layer);
        parts.headCollider = &parts.head->AddComponent<platform::SphereCollider>();
        // The head sphere spans 0.23 to 0.67 above the root, leaving the head top at 0.72 just
        // clear of it.
        parts.headCollider->m_radius = 0.22f;
        parts.headCollider->m_isTrigger = true;
        parts.headTop = platform::Node::Create("HeadTop", parts.root);
        parts.headTop->SetLocalPosition({0, 0.72f, 0});
        parts.limb = platform::Node::Create("Arm", parts.root);
        parts.limb->SetLocalPosition({0.1f, 0.1f, 0});
        // The arm covers x 0.05 to 0.15 and y -0.1 to 0.3, right in front of the raycast point at
        // the centre. This layer keeps it from blocking the character's own view to the right.
        parts.limb->layer = platform::LayerMask::IGNORE_RAYCAST_LAYER;
        parts.limb->AddComponent<platform::BoxCollider>().m_size = {0.1f, 0.4f, 0.1f};
        parts.limbBody = &parts.limb->AddComponent<platform::Rigidbody>();
        // Kinematic means that physics does not move the limb. Ragdolling switches this off, which
        // is what tests look at to recognise a ragdoll.
        parts.limbBody->m_isKinematic = true;
        parts.ragdoll = &parts.root->AddComponent<RagdollController>();
        parts.ragdoll->m_rigidbodies = {parts.limbBody};
        // Enemies get the same states under the Person names, since both actors are built here.
        auto& animator = AddAnimator(*parts.root, Controller({State(Person::ANIM_ANIM_FRIENDLY_IDLE, 1.0f, {}, true),
                                                              State(Person::ANIM_ANIM_FRIENDLY_SCARED, 1.0f, {}, true),
                                                              State(Person::ANIM_ANIM_FIENDLY_WIN, 1.0f, {}, true),
                                                              State(Person::ANIM_ANIM_FRIENDLY_WALK, 1.0f, {}, true)}));
        parts.ragdoll->m_animator = &animator;
        parts.animator = &parts.root->AddComponent<VXCore::UI::UIAnimator>();
        // The names registered with the wrapper have to match the controller's states above; a
        // state added to one list belongs in the other too.
        for (const std::string* state : {&Person::ANIM_ANIM_FRIENDLY_IDLE, &Person::ANIM_ANIM_FRIENDLY_SCARED,
                                         &Person::ANIM_ANIM_FIENDLY_WIN, &Person::ANIM_ANIM_FRIENDLY_WALK})
            parts.animator->AddState(*state);
        return parts;
    }

    struct Character : CharacterParts
    {
        Person* person = nullptr;
    };

    static Character MakePerson(platform::Vector3 position, PersonType sex = PersonType::MALE,
                                const std::string& name = "Hero")
    {
        Character c;
        // Copies just the shared parts into the derived struct; the person pointer is filled in
        // next.
        static_cast<CharacterParts&>(c) = CharacterBody(name, position, "Person");
        c.person = &c.root->AddComponent<Person>();
        c.person->m_sex = sex;
        c.person->m_ragdoll = c.ragdoll;
        c.person->m_headCollider = c.headCollider;
        c.person->m_baseCollider = c.base;
        c.person->m_animator = c.animator;
        // Rays start from the root, which is the body's centre, so targets are looked for at the
        // height of the character's position.
        c.person->m_raycastPoint = c.root;
        c.person->m_headTop = c.headTop;
        // Waking comes last, after the references are set, because the components may use them as
        // soon as they are active.
        c.root->SetActive(true);
        return c;
    }

    struct Enemy : CharacterParts
    {
        BadGuy* badGuy = nullptr;
    };

    // Wired like MakePerson, except that an enemy has no sex and no head top to set.
    static Enemy MakeEnemy(platform::Vector3 position, const std::string& name = "Enemy")
    {
        Enemy e;
        static_cast<CharacterParts&>(e) = CharacterBody(name, position, "BadGuy");
        e.badGuy = &e.root->AddComponent<BadGuy>();
        e.badGuy->m_ragdoll = e.ragdoll;
        e.badGuy->m_headCollider = e.headCollider;
        e.badGuy->m_baseCollider = e.base;
        e.badGuy->m_animator = e.animator;
        e.badGuy->m_raycastPoint = e.root;
        e.root->SetActive(true);
        return e;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_engine.Tick(DT);
    }

    // Frames until `seconds` of game time have passed.
    void Seconds(float seconds)
    {
        // Adding 0.5 before the cut rounds to the nearest frame: 0.26 s is 15.6 frames and becomes
        // 16. The time is unscaled, so at a time scale of 0.5 half as much passes for the game.
        Frames(static_cast<int>(seconds / DT + 0.5f));
    }

    static std::string IncomingOrCurrent(const VXCore::UI::UIAnimator& animator)
    {
        // During a blend the incoming state is the one asked for last, so it takes precedence;
        // without a blend its name is empty and the current state counts.
        std::string incoming = animator.GetIncomingAnim();
        return incoming.empty() ? animator.GetCurrentAnim() : incoming;
    }

    size_t LogCount(const std::string& line) const
    {
        return m_log->Count(line);
    }
    static std::uint64_t HapticPulses()
    {
        return platform::HapticService::Instance().PulseCount();
    }

    void OnLevelComplete()
    {
        ++m_levelCompletes;
    }
    void OnGameOver()
    {
        ++m_gameOvers;
        // Screen and cause are copied at the moment of the event, because the game-over flow goes
        // on to rebuild the level and clear the outcome before a test can look.
        m_screenAtGameOver = TopScreenName();
        // Without a game manager the cause keeps its previous value.
        if (GameManager* manager = GameManager::Instance())
            m_causeAtGameOver = manager->Outcome().cause;
    }
    void OnDisableInput()
    {
        ++m_inputDisables;
    }

    platform::Camera* m_camera = nullptr;
    // Shared with the log while registered. Tests that loop over cases call Clear() on it so that
    // counts start again from zero.
    std::shared_ptr<platform::CaptureLogSink> m_log = std::make_shared<platform::CaptureLogSink>();
    int m_levelCompletes = 0;
    int m_gameOvers = 0;
    std::string m_screenAtGameOver;
    DeathCause m_causeAtGameOver = DeathCause::NONE;
    int m_inputDisables = 0;
};
