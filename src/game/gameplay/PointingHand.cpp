#include "PointingHand.h"

#include "Key.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <cmath>

namespace
{
constexpr float HANDLE_INSET = 0.12f; // world units back from the pin's far end, onto the ring
constexpr float EDGE_MARGIN = 24.0f;  // pixels
// A tap's phases, as shares of m_tapSeconds: the finger is down by TOUCH_AT, rests until LIFT_AT and takes
// LIFT_SHARE to lift; the ripple spreads over RIPPLE_SHARE from the touch.
constexpr float TOUCH_AT = 0.35f, LIFT_AT = 0.55f, LIFT_SHARE = 0.45f, RIPPLE_SHARE = 0.45f;
// Past this share of the screen's width the hand comes from the left.
constexpr float MIRROR_FROM = 0.7f;
// The hand shrinks this much as it presses, so the touch reads without a shadow.
constexpr float PRESS_SHRINK = 0.12f;
// The ripple starts smaller than the fingertip, ends wider than the handle, and fades from this alpha.
constexpr float RIPPLE_START = 0.4f, RIPPLE_GROWTH = 1.1f, RIPPLE_ALPHA = 0.8f;

platform::RectTransform* RectOf(platform::Node* node)
{
    return node ? node->GetComponent<platform::RectTransform>() : nullptr;
}
} // namespace

void PointingHand::Awake()
{
    Show(false);
}

void PointingHand::PointAt(platform::Node* pin)
{
    if (!pin)
    {
        Stop();
        return;
    }
    m_pin = pin;
    m_pinName = pin->name;
    // Pins still sliding out from before are not the player's answer to this hint.
    m_alreadyPulled.clear();
    for (Key* key : platform::FindObjectsOfType<Key>())
        if (key->IsRemoving())
            m_alreadyPulled.emplace_back(key);
    m_pointing = true;
    m_time = 0.0f;
    Show(true);
    Place(0.0f);
}

void PointingHand::Stop()
{
    m_pointing = false;
    m_pin = nullptr;
    m_alreadyPulled.clear();
    Show(false);
}

void PointingHand::Show(bool shown)
{
    for (const char* part : {"Hand", "Ripple"})
        if (platform::Node* node = GetNode().Find(part))
            node->SetActive(shown);
}

platform::Vector3 PointingHand::HandleOf(const platform::Node& pin)
{
    // The handle leads: it is at the end the pin slides out towards, its up axis.
    const platform::Vector3 up = pin.Up();
    platform::Vector3 best = pin.Position();
    float furthest = -1e30f;
    for (platform::Collider* collider : pin.GetComponentsInChildren<platform::Collider>())
    {
        const platform::Bounds bounds = collider->GetBounds();
        const platform::Vector3 reach = bounds.Extents();
        const platform::Vector3 end =
            bounds.center + up * (std::fabs(up.x) * reach.x + std::fabs(up.y) * reach.y - HANDLE_INSET);
        if (const float along = glm::dot(end, up); along > furthest)
        {
            furthest = along;
            best = end;
        }
    }
    return best;
}

platform::Node* PointingHand::FindPin()
{
    if (platform::Node* pin = m_pin.Get())
        return pin;
    // The level was built again: the same pin by name.
    for (Key* key : platform::FindObjectsOfType<Key>())
        if (key->GetNode().name == m_pinName)
        {
            m_pin = &key->GetNode();
            return m_pin.Get();
        }
    return nullptr;
}

void PointingHand::Update()
{
    if (!m_pointing)
        return;
    for (Key* key : platform::FindObjectsOfType<Key>())
        if (key->IsRemoving() && std::none_of(m_alreadyPulled.begin(), m_alreadyPulled.end(),
                                              [key](const platform::Weak<Key>& k) { return k.Get() == key; }))
        {
            Stop();
            return;
        }
    m_time += platform::Time::unscaledDeltaTime;
    const float phase = std::fmod(m_time, m_tapSeconds) / m_tapSeconds;
    Place(phase);
}

// One tap: the finger comes down onto the handle, rests there a moment (the ripple spreads), and lifts away.
void PointingHand::Place(float phase)
{
    platform::Node* hand = GetNode().Find("Hand");
    platform::Node* pin = FindPin();
    const platform::Camera* camera = platform::Camera::Main();
    platform::RectTransform* area = GetComponent<platform::RectTransform>();
    const bool shown = pin && camera && area;
    if (hand)
        hand->SetActive(shown);
    if (!shown)
        return;
    // A handle beyond the edge of the screen is shown where the pin comes into view.
    const platform::Vector3 screen = camera->WorldToScreenPoint(HandleOf(*pin));
    const platform::UIRect view = area->ScreenRect();
    const platform::Vector2 pixel(std::clamp(screen.x, view.x + EDGE_MARGIN, view.x + view.width - EDGE_MARGIN),
                                  std::clamp(screen.y, view.y + EDGE_MARGIN, view.y + view.height - EDGE_MARGIN));
    const std::optional<platform::Vector2> target = area->ScreenPointToCentred(pixel);
    if (!target)
        return;
    // 0 at the handle, 1 lifted: down over the first 35 %, resting to 55 %, back up by the end.
    const float lift =
        phase < TOUCH_AT ? 1.0f - phase / TOUCH_AT : (phase < LIFT_AT ? 0.0f : (phase - LIFT_AT) / LIFT_SHARE);
    const float eased = lift * lift * (3.0f - 2.0f * lift);
    // Near the right edge the hand comes from the left, mirrored about its fingertip, so it stays in view.
    const float side = pixel.x > view.x + view.width * MIRROR_FROM ? -1.0f : 1.0f;
    if (platform::RectTransform* rect = RectOf(hand))
    {
        rect->SetAnchoredPosition(*target + platform::Vector2(m_approach.x * side, m_approach.y) * eased);
        const float press = 1.0f - PRESS_SHRINK * (1.0f - eased);
        hand->SetLocalScale({press * side, press, 1.0f});
    }
    platform::Node* ripple = GetNode().Find("Ripple");
    if (platform::RectTransform* rect = RectOf(ripple))
    {
        const float spread = std::clamp((phase - TOUCH_AT) / RIPPLE_SHARE, 0.0f, 1.0f);
        rect->SetAnchoredPosition(*target);
        const float size = RIPPLE_START + RIPPLE_GROWTH * spread;
        ripple->SetLocalScale({size, size, 1.0f});
        if (auto* image = ripple->GetComponent<platform::Image>())
            image->m_color.a = phase < TOUCH_AT ? 0.0f : RIPPLE_ALPHA * (1.0f - spread);
    }
}

PLATFORM_COMPONENT(PointingHand, FIELD(m_tapSeconds), FIELD(m_approach), method("Stop", &PointingHand::Stop));
