#include "RockSpawner.h"

#include "SettleOnGround.h"
#include "SolverFluidReport.h"

#include "game/flow/GameSounds.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/NodeBuilder.h"
#include "platform/scene/Engine.h"

void RockSpawner::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    SolverFluidReport report(solver, contacts);
    OnHit(report);
}

void RockSpawner::Awake()
{
    WaterCollisionTrigger::Awake();
    m_collider = GetComponent<platform::Collider>();
}

void RockSpawner::OnHit(FluidReport& report)
{
    const platform::Collider* own = m_collider.Get();
    if (!own)
        return;
    m_particles.clear();
    bool lavaSeen = false;
    bool waterSeen = false;
    // Every particle touching the spawner in this step counts, in report order, listed twice if reported twice. The
    // spawner's own live collider is the only one that counts, so its id finds the contacts without a look-up.
    for (int i : report.ContactsOf(own->Id()))
    {
        if (!(report.Distance(i) < FluidReport::CONTACT_DISTANCE))
            continue;
        const int particle = report.Particle(i);
        switch (report.KindOf(particle))
        {
        case FluidKind::LAVA:
            m_particles.push_back(particle);
            lavaSeen = true;
            break;
        case FluidKind::WATER:
            m_particles.push_back(particle);
            waterSeen = true;
            break;
        case FluidKind::NONE:
            break;
        }
    }
    if (!lavaSeen || !waterSeen)
        return;
    // Rocks form over many steps, from every rock already formed: one sizzle, puff and clatter a moment at most.
    GameSounds::PlayEffect("LavaSizzle", 1.0f, SOUND_GAP_SECONDS);
    GameSounds::PlayEffect("SteamHiss", 1.0f, SOUND_GAP_SECONDS);
    GameSounds::PlayEffect("RockClatter", 1.0f, SOUND_GAP_SECONDS);
    for (int particle : m_particles)
    {
        SpawnRock(report.ParticlePosition(particle));
        report.KillParticle(particle);
    }
}

void RockSpawner::SpawnRock(const platform::Vector3& position)
{
    std::vector<std::string> errors;
    std::unique_ptr<platform::Node> rock = platform::NodeBuilder::BuildTemplate(m_rockModel.path, errors);
    if (!rock)
    {
        std::string message = "Template \"" + m_rockModel.path + "\" failed to load";
        for (const auto& e : errors)
            message += "\n  " + e;
        platform::Log::Error(message);
        return;
    }
    rock->SetLocalPosition(position);
    rock->SetLocalRotation(platform::math::Identity());
    // Its particle touched this spawner: made on still ground, the rock has landed already and is never simulated;
    // made on a rock still falling, it falls too.
    if (SettleOnGround* settling = rock->GetComponent<SettleOnGround>();
        settling && SettleOnGround::IsGround(GetNode()))
        settling->SettleNow();
    // A root of the spawner's own scene, so that the rocks go when the level's scenes are unloaded.
    platform::Scene* scene = GetNode().GetScene();
    if (!scene)
        scene = platform::Engine::Instance().ActiveScene();
    scene->AddRoot(std::move(rock));
}

PLATFORM_COMPONENT(RockSpawner, FIELD(m_rockModel));
