#pragma once

#include "FluidReport.h"

#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Component.h"

#include <array>

// The sound of the scene's fluids on the move: a water loop and a lava loop, each as loud as the share of its
// particles that are flowing, rising quickly when a pool is let go and dying away as it settles. Silent while the
// game is paused (the fluid stands still then, whatever its last velocities), and in the main scene from the moment
// a level is built until play starts and its pools have had m_settleSeconds to settle: that is heard by nobody.
class FluidSounds final : public platform::Component
{
  public:
    // A particle faster than this (units per second) is flowing.
    float m_flowingSpeed = 0.6f;
    // This many flowing particles make a loop sound at full volume.
    float m_fullFlow = 250.0f;
    // Seconds (unscaled) for a loop to rise to a louder flow, and to fall to a quieter one.
    float m_riseSeconds = 0.08f;
    float m_fallSeconds = 0.35f;
    // Scaled seconds after a level is built in which its pools come in (they wait 0.2 s) and settle.
    float m_settleSeconds = 0.8f;

    // The loudness each loop is heard at now, 0..1: water, then lava.
    float Loudness(FluidKind kind) const;

    void Gameplay_FinishedLoading();
    void Gameplay_GameStarted();

  protected:
    void Awake() override; // listens to the level loading and play starting
    void Update() override;
    void OnDisable() override; // stops both loops

  private:
    struct Loop
    {
        const char* entry;
        int loop = 0;
        float loudness = 0.0f;
    };

    void Follow(Loop& loop, float target, float dt);

    platform::Weak<platform::FluidSolver> m_solver;
    bool m_waitingForPlay = false;
    double m_settledAt = 0.0; // scaled time

    std::array<Loop, 2> m_loops{{{"WaterPour"}, {"LavaFlow"}}};
};
