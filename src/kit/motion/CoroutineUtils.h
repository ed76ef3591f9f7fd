#pragma once

#include "RunOnceRoutine.h"

#include "platform/data/AnimationCurve.h"
#include "platform/math/Math.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform
{
class Node;
class Material;
class Renderer;
class SpriteRenderer;
class Image;
} // namespace platform

namespace VXGameplay
{
// Builders of the commonest timed changes. Each operation only builds the routine; the caller starts it
// on a component of its choice (and may stop it there). Time is scaled frame time, except DelayRealTime.
// Targets are held weakly: a target destroyed while its routine runs ends the routine with an error.
class CoroutineUtils
{
  public:
    using Curve = std::optional<platform::AnimationCurve>;
    using Callback = std::function<void()>;
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(const platform::Vector3&)>;
    using ColourCallback = std::function<void(const platform::Color&)>;

    static RunOnceRoutine Delay(float delayInSeconds, Callback finishedCallback);
    static RunOnceRoutine DelayRealTime(float delayInSeconds, Callback finishedCallback);

    // World position from origin to target.
    static RunOnceRoutine MoveTo(platform::Node* transform, platform::Vector3 origin, platform::Vector3 target,
                                 float duration, Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);
    // Local position from origin to target.
    static RunOnceRoutine MoveToLocal(platform::Node* transform, platform::Vector3 origin, platform::Vector3 target,
                                      float duration, Curve curve = {}, Callback finishedCallback = {},
                                      bool clamp = true);
    static RunOnceRoutine ScaleTo(platform::Node* transform, platform::Vector3 startScale, platform::Vector3 endScale,
                                  float duration, Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);
    // Turns the world rotation to the Euler angles targetRot (degrees); rotationSpeed is progress per second.
    static RunOnceRoutine Rotate(platform::Node* transform, platform::Vector3 targetRot, float rotationSpeed,
                                 Curve curve = {}, Callback finishedCallback = {});
    static RunOnceRoutine RotateOverTime(platform::Node* transform, platform::Vector3 targetRot, float duration,
                                         Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);

    static RunOnceRoutine LerpFloat(float startValue, float endValue, float duration,
                                    FloatCallback valueChangedCallback, FloatCallback finishedCallback = {},
                                    Curve curve = {}, bool clamp = true);
    static RunOnceRoutine LerpVector(platform::Vector3 startValue, platform::Vector3 endValue, float duration,
                                     VectorCallback valueChangedCallback, Curve curve = {},
                                     VectorCallback finishedCallback = {}, bool clamp = true);
    static RunOnceRoutine LerpColour(platform::Color startColour, platform::Color endColour, float duration,
                                     ColourCallback valueChangedCallback, Curve curve = {},
                                     ColourCallback finishedCallback = {}, bool clamp = true);

    // The UI image's colour.
    static RunOnceRoutine LerpImageColour(platform::Image* image, platform::Color startColour,
                                          platform::Color endColour, float duration, Curve curve = {},
                                          Callback finishedCallback = {}, bool clamp = true);
    // The sprite renderer's own tint colour.
    static RunOnceRoutine LerpSpriteColour(platform::SpriteRenderer* sprite, platform::Color startColour,
                                           platform::Color endColour, float duration, Curve curve = {},
                                           Callback finishedCallback = {}, bool clamp = true);
    // The material's main colour.
    static RunOnceRoutine LerpMaterialColour(std::shared_ptr<platform::Material> material, platform::Color startColour,
                                             platform::Color endColour, float duration, Curve curve = {},
                                             Callback finishedCallback = {}, bool clamp = true);
    // The main colour of the renderer's own material instance, taken when called.
    static RunOnceRoutine LerpRendererColour(platform::Renderer* renderer, platform::Color startColour,
                                             platform::Color endColour, float duration, Curve curve = {},
                                             Callback finishedCallback = {}, bool clamp = true);

    // Alpha only: red, green and blue are read from the target's colour when called and held.
    // The sprite renderer and renderer forms drive the renderer's own material instance.
    static RunOnceRoutine LerpAlpha(platform::SpriteRenderer* renderer, float startAlpha, float endAlpha,
                                    float duration, Curve curve = {}, Callback finishedCallback = {},
                                    bool clamp = true);
    static RunOnceRoutine LerpAlpha(platform::Image* image, float startAlpha, float endAlpha, float duration,
                                    Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);
    static RunOnceRoutine LerpAlpha(std::shared_ptr<platform::Material> material, float startAlpha, float endAlpha,
                                    float duration, Curve curve = {}, Callback finishedCallback = {},
                                    bool clamp = true);
    static RunOnceRoutine LerpAlpha(platform::Renderer* renderer, float startAlpha, float endAlpha, float duration,
                                    Curve curve = {}, Callback finishedCallback = {}, bool clamp = true);
};
} // namespace VXGameplay
