#include "CoinController.h"

#include "Person.h"
#include "SceneNodeExtensions.h"
#include "SolverFluidReport.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "kit/progression/SimpleBank.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"

void CoinController::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    SolverFluidReport report(solver, contacts);
    OnHit(report);
}

void CoinController::Awake()
{
    WaterCollisionTrigger::Awake();
    m_collider = GetComponent<platform::Collider>();
    m_calledGameComplete = false;
}

void CoinController::OnCollisionEnter(const platform::Collision& collision)
{
    if (!collision.node || !collision.node->CompareTag("Person"))
        return;
    if (m_calledGameComplete)
        return;
    Person* person = VXGameplay::SceneNodeExtensions::GetComponentInSelfOrFirstParent<Person>(*collision.node);
    // A dead character's body carried onto a coin has already lost the level.
    if (person && !person->IsAlive())
        return;
    m_calledGameComplete = true;
    GameSounds::PlayEffect("CoinPickup");
    if (person)
        person->CoinHit();
    if (VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance(); bank && m_coinValue != 0)
        bank->AddMoney(m_coinValue);
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedLevelComplete();
}

void CoinController::OnHit(FluidReport& report)
{
    for (int i = 0; i < report.Count(); ++i)
    {
        platform::Collider* collider = report.TouchedCollider(i);
        if (collider && collider == m_collider.Get() && report.KindOf(report.Particle(i)) == FluidKind::LAVA)
        {
            GameSounds::PlayEffect("LavaSizzle");
            platform::Destroy(&GetNode());
            return;
        }
    }
}

PLATFORM_COMPONENT(CoinController, FIELD(m_coinValue));
