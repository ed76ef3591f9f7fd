#pragma once

#include "CharacterBody.h"

#include "platform/data/LayerMask.h"

// The enemy: walks to a friendly character in clear view and catches it on arrival, which loses the level; lava at
// its body or a second under fluid at its head kills it, which wins the level.
class BadGuy final : public CharacterBody
{
  protected:
    void Awake() override; // then the look-out for friendly characters, every frame

    const char* OwnLayer() const override
    {
        return "BadGuy";
    }
    const char* BurnedLine() const override
    {
        return "enemy dead";
    }
    const char* DeathSound() const override
    {
        return "EnemyDeath";
    }
    // In the main scene the level is won.
    void OnDied(DeathCause cause) override;
    // The friendly character walked to is caught: it dies of it.
    void Arrived(platform::Node* target) override;

  private:
    platform::Routine PollNearbyPersonsCoroutine();

    platform::LayerMask m_personsLayer;
};
