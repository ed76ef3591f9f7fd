#include "CoinController.h"

#include "Person.h"
#include "SceneNodeExtensions.h"
#include "SolverFluidReport.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "kit/progression/SimpleBank.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <cmath>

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
    StartRoutine(FlyToCounter());
    if (person)
        person->CoinHit();
    if (VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance(); bank && m_coinValue != 0)
        bank->AddMoney(m_coinValue);
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedLevelComplete();
}

namespace
{
// The shortest flight: a coin set to fly in no time still shows on its way for a few frames.
constexpr float MIN_FLY_SECONDS = 0.05f;
// A coin flying to a counter keeps this much of its size on arrival, so it is seen landing; with no counter to
// reach it shrinks away where it is.
constexpr float SHRINK_TO_COUNTER = 0.4f;

// The active UI element of that name or path, as the pointer would find it; none when the screen has none.
platform::RectTransform* FindUIElement(const std::string& name)
{
    for (platform::RectTransform* rect : platform::FindObjectsOfType<platform::RectTransform>())
        if (rect->GetNode().MatchesNameOrPath(name))
            return rect;
    return nullptr;
}
} // namespace

platform::Routine CoinController::FlyToCounter()
{
    platform::Node& node = GetNode();
    if (platform::Collider* collider = m_collider.Get())
        collider->SetEnabled(false);
    if (auto* body = GetComponent<platform::Rigidbody>())
        body->SetIsKinematic(true);
    // Over everything in the world on its way up, walls and pins included.
    for (platform::ShapeRenderer* look : node.GetComponentsInChildren<platform::ShapeRenderer>())
        look->m_sortingOrder += platform::RenderOrder::EFFECTS - platform::RenderOrder::ITEMS;
    const platform::Vector3 start = node.Position();
    const platform::Vector3 startScale = node.LocalScale();
    const platform::Weak<platform::RectTransform> target(FindUIElement(m_flyTarget));
    const float seconds = std::max(m_flySeconds, MIN_FLY_SECONDS);
    for (float t = 0.0f; t < 1.0f;)
    {
        co_await platform::NextFrame{};
        t = std::min(1.0f, t + platform::Time::deltaTime / seconds);
        const platform::Camera* camera = platform::Camera::Main();
        platform::Vector3 end = start;
        if (platform::RectTransform* rect = target.Get(); rect && camera)
        {
            // Followed every frame: the counter may move while the coin is on its way.
            const platform::Vector2 centre = rect->ScreenRect().Center();
            const float depth = camera->WorldToScreenPoint(start).z;
            end = camera->ScreenToWorldPoint({centre.x, centre.y, depth});
        }
        const float eased = t * t * (3.0f - 2.0f * t);
        // A little hop first, so the coin visibly leaves the character's hand.
        const platform::Vector3 hop(0.0f, std::sin(t * platform::math::PI) * FLIGHT_HOP, 0.0f);
        node.SetPosition(start + (end - start) * eased + hop);
        const float shrink = target ? 1.0f - SHRINK_TO_COUNTER * eased : 1.0f - eased;
        node.SetLocalScale(startScale * shrink);
    }
    platform::Destroy(&node);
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

PLATFORM_COMPONENT(CoinController, FIELD(m_coinValue), FIELD(m_flyTarget), FIELD(m_flySeconds));
