#pragma once

#include "CharacterBody.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerMask.h"

#include <cstdint>

enum class PersonType : std::int32_t
{
    MALE = 0,
    FEMALE = 1
};
PLATFORM_ENUM(PersonType, {{"MALE", PersonType::MALE}, {"FEMALE", PersonType::FEMALE}})

// The friendly character. It loses the level by drowning, by lava at its body, by spikes, by a bomb or a blast, or by
// an enemy reaching it, and wins it by walking to a door or another friendly character in clear view (MALE only) or
// by touching a coin.
class Person final : public CharacterBody
{
  public:
    enum class State : std::int32_t
    {
        IDLE = 0,
        ESCAPING = 1,
        EXITING = 2,
        CHASE_COIN = 3,
        DROWNING = 4,
        OTHERS = 5
    };

    static constexpr float SPIKE_REACH = 0.4f; // from the head top to the spike trap's node

    PersonType m_sex = PersonType::MALE;
    platform::Weak<platform::Node> m_headTop;

    // Thrown by a blast: the ragdoll takes the kick, and the character is dead.
    void EnableAndAddForce(const platform::Vector3& force) override;
    void CoinHit();
    void SetState(State state);
    // The end of a level won by meeting: faces `partner`, reaches out to it and holds still, happy.
    void HugWith(const Person& partner);
    bool IsHugging() const
    {
        return m_hugging;
    }
    // Another friendly character has died: this one, if alive, looks on in fright.
    void SeeFriendDie();

    State GetState() const
    {
        return m_state;
    }

  protected:
    void Awake() override; // then the look-outs: scared, spikes above, and (MALE) the exit
    void OnCollisionEnter(const platform::Collision& collision) override;

    const char* OwnLayer() const override
    {
        return "Person";
    }
    const char* BurnedLine() const override
    {
        return "Dead";
    }
    const char* DeathSound() const override
    {
        return "HeroScream";
    }
    void HeadInFluid() override;
    // In the main scene the level fails, with the cause.
    void OnDied(DeathCause cause) override;
    // An exit reached: the level is won.
    void Arrived(platform::Node* target) override;

  private:
    // A living character cheers at a won level, unless it is hugging.
    void Gameplay_LevelComplete();
    platform::Routine LoseConditionsCoroutine();
    platform::Routine CheckSpikeTrapCoroutine();
    platform::Routine WinConditionCoroutine();

    State m_state = State::IDLE;
    platform::LayerMask m_winConditionLayers;
    bool m_hugging = false;
};
