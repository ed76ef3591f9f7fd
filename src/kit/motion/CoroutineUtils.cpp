/*
 * Builds frame-by-frame tweens and delays as coroutines that the caller receives wrapped in a
 * RunOnceRoutine. Most tweens share one loop, StandardStep, which is given an apply function that
 * writes a blended value and a finish function that runs at the end; the two rotation tweens have
 * loops of their own. Node, image and sprite targets are held weakly and tested again on each
 * step, because they can be destroyed between frames. A lost target is logged and ends the routine
 * without calling finishedCallback.
 */
#include "CoroutineUtils.h"

#include "platform/app/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

#include <string>

namespace VXGameplay
{
using platform::Color;
using platform::NextFrame;
using platform::Node;
using platform::Quaternion;
using platform::Routine;
using platform::Time;
using platform::Vector3;
using platform::Weak;
namespace math = platform::math;

namespace
{
// Builds messages of the form "CoroutineUtils.Delay: finishedCallback is missing". The operation
// is the public method's name, so a rename there has to be repeated in the strings passed here.
void MissingError(const char* operation, const char* what)
{
    platform::Log::Error(std::string("CoroutineUtils.") + operation + ": " + what + " is missing");
}

// Progress of the standard step. A duration of zero or less has no finite ratio; it counts as complete
// whether or not the value is clamped, so the blend lands on the end value instead of a non-finite one.
float StandardProgress(float delta, float duration, bool clamp)
{
    if (duration <= 0.0f)
        return 1.0f;
    float progress = delta / duration;
    // Unclamped progress may pass 1 on the last step: 0.12 s into a 0.1 s tween gives 1.2.
    return clamp ? math::Clamp01(progress) : progress;
}

// The standard tween step: test, add this frame's time, blend, apply, wait a frame; then the end step.
// apply returns false when its target is gone, which ends the routine there.
template <class T>
Routine StandardStep(T from, T to, float duration, CoroutineUtils::Curve curve, bool clamp,
                     std::function<bool(const T&)> apply, std::function<void()> finish)
{
    // The test comes before the time is added, so the last pass runs beyond the duration. With a
    // duration of 0.1 and frames of 0.04, delta is 0.04, 0.08 and 0.12, giving progress 0.4, 0.8
    // and 1.2, or 1 when clamped. A duration of zero still makes one pass, with progress 1, while
    // a negative one goes straight to finish. Frames with a deltaTime of zero do not advance the
    // tween.
    float delta = 0.0f;
    while (delta <= duration)
    {
        delta += Time::deltaTime;
        float progress = StandardProgress(delta, duration, clamp);
        // The curve receives the already clamped progress, and its result is not clamped here. The
        // clamp flag also picks between Lerp and LerpUnclamped for the blend itself.
        if (curve)
            progress = curve->Evaluate(progress);
        T value = clamp ? math::Lerp(from, to, progress) : math::LerpUnclamped(from, to, progress);
        // Returning here skips finish, so finishedCallback is not called for a target that was
        // lost.
        if (!apply(value))
            co_return;
        co_await NextFrame{};
    }
    // Runs one frame after the last apply, since each pass ends with a wait.
    finish();
}

// The callback is tested only after the wait, so a missing one is reported when the delay is over
// and not at the call.
Routine DelayRoutine(float delayInSeconds, CoroutineUtils::Callback finishedCallback)
{
    co_await platform::WaitSeconds{delayInSeconds};
    if (!finishedCallback)
        MissingError("Delay", "finishedCallback");
    else
        finishedCallback();
}

// Same order as DelayRoutine, but measured in real time, so a paused game does not hold it back.
Routine DelayRealTimeRoutine(float delayInSeconds, CoroutineUtils::Callback finishedCallback)
{
    co_await platform::WaitRealSeconds{delayInSeconds};
    if (!finishedCallback)
        MissingError("DelayRealTime", "finishedCallback");
    else
        finishedCallback();
}

// Selects which vector of a node a tween writes, letting the three node tweens share one
// implementation.
enum class NodeProperty
{
    WORLD_POSITION,
    LOCAL_POSITION,
    LOCAL_SCALE
};

const char* OperationName(NodeProperty property)
{
    switch (property)
    {
    case NodeProperty::WORLD_POSITION:
        return "MoveTo";
    case NodeProperty::LOCAL_POSITION:
        return "MoveToLocal";
    // Stands for LOCAL_SCALE. A new NodeProperty needs its own case, or its errors would be logged
    // under "ScaleTo".
    default:
        return "ScaleTo";
    }
}

// Writes one property of the node, or logs the loss and returns false, which both the blending
// step and the end step of NodeTween take as the signal to stop. A new NodeProperty also needs a
// case in the switch below, since without one nothing is written and true is still returned.
bool SetNodeProperty(const Weak<Node>& weak, NodeProperty property, const Vector3& value)
{
    Node* node = weak.Get();
    if (!node)
    {
        MissingError(OperationName(property), "the transform");
        return false;
    }
    switch (property)
    {
    case NodeProperty::WORLD_POSITION:
        node->SetPosition(value);
        break;
    case NodeProperty::LOCAL_POSITION:
        node->SetLocalPosition(value);
        break;
    case NodeProperty::LOCAL_SCALE:
        node->SetLocalScale(value);
        break;
    }
    return true;
}

RunOnceRoutine NodeTween(Node* transform, NodeProperty property, Vector3 from, Vector3 to, float duration,
                         CoroutineUtils::Curve curve, CoroutineUtils::Callback finishedCallback, bool clamp)
{
    Weak<Node> weak(transform);
    // The lambdas capture by value because the coroutine keeps running after this function has
    // returned; references to the parameters would dangle.
    auto apply = [weak, property](const Vector3& value) { return SetNodeProperty(weak, property, value); };
    auto finish = [weak, property, to, finishedCallback]() {
        // Writes the exact target once more, so an unclamped overshoot or a curve that does not
        // end at 1 still leaves the node at its target. The callback is called only if that write
        // succeeded.
        if (!SetNodeProperty(weak, property, to))
            return;
        if (finishedCallback)
            finishedCallback();
    };
    return RunOnceRoutine(StandardStep<Vector3>(from, to, duration, std::move(curve), clamp, apply, finish));
}

// Turns the node from its current rotation to the target given as Euler angles. The speed is
// progress per second and not degrees: at 2 the turn takes about half a second, whatever the
// angle. It has to be positive for t to reach 1 and finishedCallback to be called.
Routine RotateRoutine(Weak<Node> transform, Vector3 targetRot, float rotationSpeed, CoroutineUtils::Curve curve,
                      CoroutineUtils::Callback finishedCallback)
{
    if (!transform)
    {
        MissingError("Rotate", "the transform");
        co_return;
    }
    Quaternion oldRotation = transform->Rotation();
    Quaternion newRotation = math::Euler(targetRot);
    float t = 0.0f;
    for (;;)
    {
        if (!transform)
        {
            MissingError("Rotate", "the transform");
            co_return;
        }
        // The first pass applies t = 0 before any time has been added, so a curve is evaluated at
        // 0 first and never at 1 or above.
        transform->SetRotation(math::Slerp(oldRotation, newRotation, curve ? curve->Evaluate(t) : t));
        co_await NextFrame{};
        t += Time::deltaTime * rotationSpeed;
        if (t >= 1.0f)
            break;
    }
    // The loop is left right after a wait, during which the node may have been destroyed, so it is
    // tested again before the final write.
    if (!transform)
    {
        MissingError("Rotate", "the transform");
        co_return;
    }
    // Sets the exact target, because the loop ends before applying a t of 1 or more.
    transform->SetRotation(newRotation);
    if (finishedCallback)
        finishedCallback();
}

// Normalised linear blend of two rotations along the shorter arc; t is not limited.
Quaternion NormalisedBlend(const Quaternion& a, const Quaternion& b, float t)
{
    // A quaternion and its negation describe the same rotation. A negative dot product means the
    // blend would take the longer way round, so the end is negated first.
    Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    Quaternion blend = a * (1.0f - t) + end * t;
    float length = glm::length(blend);
    // A blend of length zero cannot be normalised; the start rotation is returned instead of
    // dividing by zero.
    return length > 0.0f ? blend / length : a;
}

// Rotates over a fixed duration, starting from the node's own rotation and not from one passed in.
// It differs from StandardStep in testing time < duration, so a step that lands exactly on the
// duration is the last one.
Routine RotateOverTimeRoutine(Weak<Node> transform, Vector3 targetRot, float duration, CoroutineUtils::Curve curve,
                              CoroutineUtils::Callback finishedCallback, bool clamp)
{
    if (!transform)
    {
        MissingError("RotateOverTime", "the transform");
        co_return;
    }
    Quaternion startRotation = transform->Rotation();
    Quaternion endRotation = math::Euler(targetRot);
    float time = 0.0f;
    // A duration of zero or less runs no blending step; the end step then leaves the target rotation
    // rather than the untouched initial value.
    Quaternion currentRot = duration > 0.0f ? math::Identity() : endRotation;
    while (time < duration)
    {
        // Time is added before the blend, so the last pass has progress of at least 1: a duration
        // of 0.1 with frames of 0.04 gives 0.4, 0.8 and 1.2. Without a clamp the blend then goes
        // past the target.
        time += Time::deltaTime;
        float progress = time / duration;
        if (curve)
            progress = curve->Evaluate(progress);
        currentRot = NormalisedBlend(startRotation, endRotation, clamp ? math::Clamp01(progress) : progress);
        if (!transform)
        {
            MissingError("RotateOverTime", "the transform");
            co_return;
        }
        transform->SetRotation(currentRot);
        co_await NextFrame{};
    }
    if (!transform)
    {
        MissingError("RotateOverTime", "the transform");
        co_return;
    }
    // Writes the last blend again, and not endRotation. An unclamped overshoot or a curve that
    // ends away from 1 therefore stays visible, unlike in RotateRoutine.
    transform->SetRotation(currentRot);
    if (finishedCallback)
        finishedCallback();
}

// T is the blended type and F the parameter type of the callbacks, so floats are passed by value
// and vectors and colours by const reference. The operation text is kept as a bare pointer for the
// life of the routine, so it has to be a string literal or something else that lives as long.
template <class T, class F>
RunOnceRoutine ValueTween(const char* operation, T startValue, T endValue, float duration,
                          std::function<void(F)> valueChangedCallback, std::function<void(F)> finishedCallback,
                          CoroutineUtils::Curve curve, bool clamp)
{
    auto apply = [operation, valueChangedCallback](const T& value) {
        if (!valueChangedCallback)
        {
            MissingError(operation, "valueChangedCallback");
            // Without a receiver the tween has no effect, so it ends on its first step and
            // finishedCallback is not called.
            return false;
        }
        valueChangedCallback(value);
        return true;
    };
    // Hands the exact end value to finishedCallback only. valueChangedCallback does not get it
    // again, so after an unclamped tween its last value may lie past the end.
    auto finish = [finishedCallback, endValue]() {
        if (finishedCallback)
            finishedCallback(endValue);
    };
    return RunOnceRoutine(StandardStep<T>(startValue, endValue, duration, std::move(curve), clamp, apply, finish));
}

RunOnceRoutine ColourTween(std::function<bool(const Color&)> apply, Color startColour, Color endColour, float duration,
                           CoroutineUtils::Curve curve, CoroutineUtils::Callback finishedCallback, bool clamp)
{
    // Unlike NodeTween's end step, this one writes no colour: the target keeps the last blend.
    auto finish = [finishedCallback]() {
        if (finishedCallback)
            finishedCallback();
    };
    return RunOnceRoutine(
        StandardStep<Color>(startColour, endColour, duration, std::move(curve), clamp, std::move(apply), finish));
}

// Works on its own copy, so the red, green and blue of the source colour carry over unchanged.
Color WithAlpha(Color colour, float alpha)
{
    colour.a = alpha;
    return colour;
}
} // namespace

RunOnceRoutine CoroutineUtils::Delay(float delayInSeconds, Callback finishedCallback)
{
    return RunOnceRoutine(DelayRoutine(delayInSeconds, std::move(finishedCallback)));
}

RunOnceRoutine CoroutineUtils::DelayRealTime(float delayInSeconds, Callback finishedCallback)
{
    return RunOnceRoutine(DelayRealTimeRoutine(delayInSeconds, std::move(finishedCallback)));
}

RunOnceRoutine CoroutineUtils::MoveTo(Node* transform, Vector3 origin, Vector3 target, float duration, Curve curve,
                                      Callback finishedCallback, bool clamp)
{
    return NodeTween(transform, NodeProperty::WORLD_POSITION, origin, target, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::MoveToLocal(Node* transform, Vector3 origin, Vector3 target, float duration, Curve curve,
                                           Callback finishedCallback, bool clamp)
{
    return NodeTween(transform, NodeProperty::LOCAL_POSITION, origin, target, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::ScaleTo(Node* transform, Vector3 startScale, Vector3 endScale, float duration,
                                       Curve curve, Callback finishedCallback, bool clamp)
{
    return NodeTween(transform, NodeProperty::LOCAL_SCALE, startScale, endScale, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::Rotate(Node* transform, Vector3 targetRot, float rotationSpeed, Curve curve,
                                      Callback finishedCallback)
{
    // Takes a weak reference before the coroutine starts, so the routine does not hold a raw
    // pointer across frames.
    return RunOnceRoutine(
        RotateRoutine(Weak<Node>(transform), targetRot, rotationSpeed, std::move(curve), std::move(finishedCallback)));
}

RunOnceRoutine CoroutineUtils::RotateOverTime(Node* transform, Vector3 targetRot, float duration, Curve curve,
                                              Callback finishedCallback, bool clamp)
{
    return RunOnceRoutine(RotateOverTimeRoutine(Weak<Node>(transform), targetRot, duration, std::move(curve),
                                                std::move(finishedCallback), clamp));
}

RunOnceRoutine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                         FloatCallback valueChangedCallback, FloatCallback finishedCallback,
                                         Curve curve, bool clamp)
{
    // The text passed first is the name that appears in the log when valueChangedCallback is
    // missing.
    return ValueTween<float, float>("LerpFloat", startValue, endValue, duration, std::move(valueChangedCallback),
                                    std::move(finishedCallback), std::move(curve), clamp);
}

RunOnceRoutine CoroutineUtils::LerpVector(Vector3 startValue, Vector3 endValue, float duration,
                                          VectorCallback valueChangedCallback, Curve curve,
                                          VectorCallback finishedCallback, bool clamp)
{
    // ValueTween takes finishedCallback before the curve, while this method and LerpColour take
    // the curve first. LerpFloat already has ValueTween's order, so the public signatures are not
    // interchangeable.
    return ValueTween<Vector3, const Vector3&>("LerpVector", startValue, endValue, duration,
                                               std::move(valueChangedCallback), std::move(finishedCallback),
                                               std::move(curve), clamp);
}

RunOnceRoutine CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                          ColourCallback valueChangedCallback, Curve curve,
                                          ColourCallback finishedCallback, bool clamp)
{
    return ValueTween<Color, const Color&>("LerpColour", startColour, endColour, duration,
                                           std::move(valueChangedCallback), std::move(finishedCallback),
                                           std::move(curve), clamp);
}

RunOnceRoutine CoroutineUtils::LerpImageColour(platform::Image* image, Color startColour, Color endColour,
                                               float duration, Curve curve, Callback finishedCallback, bool clamp)
{
    // Held weakly, so a running tween neither keeps the image alive nor writes to it after it is
    // gone.
    Weak<platform::Image> weak(image);
    auto apply = [weak](const Color& colour) {
        if (!weak)
        {
            MissingError("LerpImageColour", "the image");
            return false;
        }
        weak->m_color = colour;
        return true;
    };
    return ColourTween(apply, startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpSpriteColour(platform::SpriteRenderer* sprite, Color startColour, Color endColour,
                                                float duration, Curve curve, Callback finishedCallback, bool clamp)
{
    // Changes the renderer's own colour, while the LerpAlpha overload for sprite renderers goes
    // through the material.
    Weak<platform::SpriteRenderer> weak(sprite);
    auto apply = [weak](const Color& colour) {
        if (!weak)
        {
            MissingError("LerpSpriteColour", "the sprite renderer");
            return false;
        }
        weak->m_color = colour;
        return true;
    };
    return ColourTween(apply, startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpMaterialColour(std::shared_ptr<platform::Material> material, Color startColour,
                                                  Color endColour, float duration, Curve curve,
                                                  Callback finishedCallback, bool clamp)
{
    // The captured shared pointer keeps the material alive until the tween is released. A null
    // material is logged on the first step.
    auto apply = [material](const Color& colour) {
        if (!material)
        {
            MissingError("LerpMaterialColour", "the material");
            return false;
        }
        material->m_color = colour;
        return true;
    };
    return ColourTween(apply, startColour, endColour, duration, std::move(curve), std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpRendererColour(platform::Renderer* renderer, Color startColour, Color endColour,
                                                  float duration, Curve curve, Callback finishedCallback, bool clamp)
{
    if (!renderer)
    {
        MissingError("LerpRendererColour", "the renderer");
        // Returns an empty routine, so finishedCallback is not called.
        return {};
    }
    // The material is fetched once, at the call. The tween then no longer depends on the renderer,
    // and a material assigned to it later is not followed.
    return LerpMaterialColour(renderer->GetMaterial(), startColour, endColour, duration, std::move(curve),
                              std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpAlpha(platform::SpriteRenderer* renderer, float startAlpha, float endAlpha,
                                         float duration, Curve curve, Callback finishedCallback, bool clamp)
{
    // The cast selects the platform::Renderer overload; without it this method would call itself
    // without end.
    return LerpAlpha(static_cast<platform::Renderer*>(renderer), startAlpha, endAlpha, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpAlpha(platform::Image* image, float startAlpha, float endAlpha, float duration,
                                         Curve curve, Callback finishedCallback, bool clamp)
{
    if (!image)
    {
        MissingError("LerpAlpha", "the image");
        return {};
    }
    // Red, green and blue are read once, at the call, and written back on each step, so colour
    // changes made elsewhere during the tween are overwritten.
    Color colour = image->m_color;
    return LerpImageColour(image, WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration,
                           std::move(curve), std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpAlpha(std::shared_ptr<platform::Material> material, float startAlpha, float endAlpha,
                                         float duration, Curve curve, Callback finishedCallback, bool clamp)
{
    if (!material)
    {
        MissingError("LerpAlpha", "the material");
        return {};
    }
    // As with images, the colour is sampled at the call, which is why a null material has to be
    // caught above and cannot be left to LerpMaterialColour.
    Color colour = material->m_color;
    return LerpMaterialColour(material, WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration,
                              std::move(curve), std::move(finishedCallback), clamp);
}

RunOnceRoutine CoroutineUtils::LerpAlpha(platform::Renderer* renderer, float startAlpha, float endAlpha, float duration,
                                         Curve curve, Callback finishedCallback, bool clamp)
{
    if (!renderer)
    {
        MissingError("LerpAlpha", "the renderer");
        return {};
    }
    // A renderer that yields no material is reported by the material overload, which logs "the
    // material" as missing.
    return LerpAlpha(renderer->GetMaterial(), startAlpha, endAlpha, duration, std::move(curve),
                     std::move(finishedCallback), clamp);
}
} // namespace VXGameplay
