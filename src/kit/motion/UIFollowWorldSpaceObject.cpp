/*
 * Converts a scene node's position into canvas coordinates through the main camera and moves its
 * own node there. Start finds a canvas if none was set and places the element once; LateUpdate
 * repeats the placement while following is on.
 */
#include "UIFollowWorldSpaceObject.h"

#include "CanvasPositioningExtensions.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIEventSystem.h"

namespace VXGameplay
{
namespace
{
// The root canvas the screens live on: the one above the element, else the first root canvas shown.
platform::Canvas* RootCanvasFor(const platform::Component& element)
{
    if (auto* canvas = element.GetComponentInParent<platform::Canvas>(true))
        if (platform::Canvas* root = canvas->RootCanvas())
            return root;
    // Without a usable canvas above the element the first listed root is taken, or null when there
    // is none.
    const auto roots = platform::UIEventSystem::Get().RootCanvases();
    return roots.empty() ? nullptr : roots.front();
}
} // namespace

void UIFollowWorldSpaceObject::Start()
{
    if (!m_canvas)
        m_canvas = RootCanvasFor(*this);
    SetPosition();
}

void UIFollowWorldSpaceObject::LateUpdate()
{
    // Testing the references here keeps SetPosition from logging its error every frame while one
    // is missing.
    if (m_followTarget && m_canvas && m_follow)
        SetPosition();
}

void UIFollowWorldSpaceObject::SetPosition()
{
    platform::Node* target = m_followTarget.Get();
    platform::Canvas* canvas = m_canvas.Get();
    // With both missing, the message names only the target.
    if (!target || !canvas)
    {
        platform::Log::Error("UIFollowWorldSpaceObject on \"" + GetNode().Path() + "\" needs " +
                             (target ? "a canvas" : "a target") + " to follow");
        return;
    }
    const platform::Vector3 p =
        CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, target->Position(), platform::Camera::Main());
    // The offset is added after the conversion, so it does not shrink or grow with the target's
    // distance.
    GetNode().SetLocalPosition(platform::Vector3(p.x + m_offset.x, p.y + m_offset.y, 0.0f));
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::UIFollowWorldSpaceObject, FIELD(m_followTarget), FIELD(m_canvas), FIELD(m_follow),
                   FIELD(m_offset), method("SetPosition", &Self::SetPosition))
