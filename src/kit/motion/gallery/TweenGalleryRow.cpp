/*
 * Drives four independent endless loops, one each for position, scale, rotation and colour, by
 * awaiting one tween after another. Awake stores the rest values and OnEnable puts them back
 * before it starts the loops. The move, scale and tint loops end each pass where it began, so they
 * repeat without a jump. A loop whose node is missing ends at once and leaves the others running.
 */
#include "TweenGalleryRow.h"

#include "kit/motion/CoroutineUtils.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
using platform::Vector3;

// Read here once, before these loops have moved anything; reading in OnEnable would take a
// half-finished pose as the rest after a hide.
void TweenGalleryRow::Awake()
{
    if (platform::Node* mover = m_mover.Get())
        m_moverHome = mover->LocalPosition();
    if (platform::Node* spinner = m_spinner.Get())
        m_spinnerRest = spinner->Rotation();
}

void TweenGalleryRow::OnEnable()
{
    if (platform::Node* mover = m_mover.Get())
        mover->SetLocalPosition(m_moverHome);
    if (platform::Node* scaler = m_scaler.Get())
        scaler->SetLocalScale(Vector3(1));
    if (platform::Node* spinner = m_spinner.Get())
        spinner->SetRotation(m_spinnerRest);
    // A fade cut off by hiding may have left the sprite nearly transparent. Only alpha is reset,
    // as the first colour tween sets out from warm anyway.
    if (platform::Node* tinter = m_tinter.Get())
        if (auto* sprite = tinter->GetComponent<platform::SpriteRenderer>())
            sprite->GetMaterial()->m_color.a = 1.0f;
    StartRoutine(MoveForever());
    StartRoutine(ScaleForever());
    StartRoutine(SpinForever());
    StartRoutine(TintForever());
}

platform::Routine TweenGalleryRow::MoveForever()
{
    platform::Node* mover = m_mover.Get();
    if (!mover)
        co_return;
    const Vector3 home = m_moverHome;
    // The offset is along y in local space: the default distance of 2 takes a mover at y 1 to 3
    // and back.
    const Vector3 away = home + Vector3(0, m_distance, 0);
    for (;;)
    {
        co_await CoroutineUtils::MoveToLocal(mover, home, away, m_duration, m_curve);
        co_await CoroutineUtils::MoveToLocal(mover, away, home, m_duration, m_curve);
    }
}

platform::Routine TweenGalleryRow::ScaleForever()
{
    platform::Node* scaler = m_scaler.Get();
    if (!scaler)
        co_return;
    for (;;)
    {
        co_await CoroutineUtils::ScaleTo(scaler, Vector3(1), Vector3(1.8f), m_duration, m_curve);
        co_await CoroutineUtils::ScaleTo(scaler, Vector3(1.8f), Vector3(1), m_duration, m_curve);
    }
}

platform::Routine TweenGalleryRow::SpinForever()
{
    platform::Node* spinner = m_spinner.Get();
    if (!spinner)
        co_return;
    for (;;)
    {
        co_await CoroutineUtils::RotateOverTime(spinner, Vector3(0, 0, 180), m_duration, m_curve);
        // Takes the reciprocal of m_duration, where the other tweens take the duration itself: 2
        // seconds gives 0.5.
        co_await CoroutineUtils::Rotate(spinner, Vector3(0, 0, 0), 1.0f / m_duration);
        co_await CoroutineUtils::Delay(m_duration * 0.5f, [] {});
    }
}

platform::Routine TweenGalleryRow::TintForever()
{
    platform::Node* tinter = m_tinter.Get();
    auto* sprite = tinter ? tinter->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!sprite)
        co_return;
    const platform::Color warm{1.0f, 0.55f, 0.1f, 1.0f};
    const platform::Color cool{0.2f, 0.6f, 1.0f, 1.0f};
    for (;;)
    {
        // One pass lasts three durations: a full one for each colour change and half for each
        // fade, so 3 seconds by default.
        co_await CoroutineUtils::LerpSpriteColour(sprite, warm, cool, m_duration);
        co_await CoroutineUtils::LerpAlpha(sprite, 1.0f, 0.2f, m_duration * 0.5f);
        co_await CoroutineUtils::LerpAlpha(sprite, 0.2f, 1.0f, m_duration * 0.5f);
        co_await CoroutineUtils::LerpSpriteColour(sprite, cool, warm, m_duration);
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::TweenGalleryRow, FIELD(m_mover), FIELD(m_scaler), FIELD(m_spinner), FIELD(m_tinter),
                   FIELD(m_curve), FIELD(m_duration), FIELD(m_distance))
