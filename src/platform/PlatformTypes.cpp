/*
 * Registers the component and asset types of the platform layer through a single function. One
 * list, PLATFORM_TYPES, names the types and is expanded twice: at file scope to declare a
 * registration for each type, and inside RegisterPlatformTypes to call it. Since both expansions
 * read the same list, the declarations and the calls cannot drift apart. After the types, the
 * function adds the animator validation rule and the replay target resolver of the UI event
 * system. A static flag lets the first call do the work and makes later calls return at once.
 */
#include "PlatformTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorValidation.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/FluidForceZone.h"
#include "platform/fluid/FluidRenderer.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/FlashRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shadow.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define PLATFORM_TYPES(X)                                                                                              \
    X(platform::Animator)                                                                                              \
    X(platform::AnimatorController)                                                                                    \
    X(platform::AudioMixer)                                                                                            \
    X(platform::AudioSource)                                                                                           \
    X(platform::BoxCollider)                                                                                           \
    X(platform::Button)                                                                                                \
    X(platform::Camera)                                                                                                \
    X(platform::Canvas)                                                                                                \
    X(platform::CanvasGroup)                                                                                           \
    X(platform::CanvasScaler)                                                                                          \
    X(platform::CapsuleCollider)                                                                                       \
    X(platform::Collider)                                                                                              \
    X(platform::FigureRenderer)                                                                                        \
    X(platform::FlashRenderer)                                                                                         \
    X(platform::FluidEmitter)                                                                                          \
    X(platform::FluidFixedUpdater)                                                                                     \
    X(platform::FluidForceZone)                                                                                        \
    X(platform::FluidRenderer)                                                                                         \
    X(platform::FluidSolver)                                                                                           \
    X(platform::Graphic)                                                                                               \
    X(platform::HingeJoint)                                                                                            \
    X(platform::Image)                                                                                                 \
    X(platform::HorizontalLayoutGroup)                                                                                 \
    X(platform::LayoutElement)                                                                                         \
    X(platform::LayoutGroup)                                                                                           \
    X(platform::LineRenderer)                                                                                          \
    X(platform::Material)                                                                                              \
    X(platform::Outline)                                                                                               \
    X(platform::PolygonCollider)                                                                                       \
    X(platform::RectTransform)                                                                                         \
    X(platform::Renderer)                                                                                              \
    X(platform::Rigidbody)                                                                                             \
    X(platform::SafeArea)                                                                                              \
    X(platform::ScrollRect)                                                                                            \
    X(platform::Selectable)                                                                                            \
    X(platform::Shadow)                                                                                                \
    X(platform::ShapeRenderer)                                                                                         \
    X(platform::SphereCollider)                                                                                        \
    X(platform::SpriteRenderer)                                                                                        \
    X(platform::Text)                                                                                                  \
    X(platform::VerticalLayoutGroup)

// Each entry is handed to the macro given as X, so X(platform::Text) becomes
// PLATFORM_DECLARE_REGISTRATION(platform::Text). This expansion stands outside any namespace,
// which is why the entries carry their platform:: prefix. Nothing separates the entries, so the
// macro passed in has to bring whatever punctuation its text needs. A new type needs one more X
// line and the include of its header. Every line of the list but the last must end in a backslash;
// a line without one ends the macro there and leaves the rest as stray code.
PLATFORM_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace platform
{
// Has to run before anything looks these types up in the ComponentRegistry. The event dispatch of
// Animator, for one, passes over a component whose type it does not find there, so its event
// methods would not be called.
void RegisterPlatformTypes()
{
    // Lives as long as the process and is not reset here, so a second engine started in the same
    // process keeps the first registration. It is a plain bool, so two threads must not make the
    // first call at the same time.
    static bool s_registered = false;
    // The exchange stores true and returns the old value: the first call gets false and goes on,
    // the second gets true and returns. Because the flag is set before the work starts, a call
    // made from within a registration returns at once instead of recursing, with the list only
    // partly registered at that moment.
    if (std::exchange(s_registered, true))
        return;
    // The calls run in list order, from Animator to VerticalLayoutGroup. BoxCollider therefore
    // comes before Collider, and a registration cannot count on a type further down the list being
    // there already.
    PLATFORM_TYPES(PLATFORM_CALL_REGISTRATION)
    AddAnimatorValidationRule();
    // Stands behind the same guard as the types, so the rule and the resolver are each added once
    // from here, however often the function is called.
    UIEventSystem::AddReplayTargetResolver();
}
} // namespace platform
