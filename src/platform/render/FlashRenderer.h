#pragma once

#include "ColorOps.h"
#include "Drawable.h"

#include "platform/scene/Component.h"

namespace platform
{
// An explosion flash at its node: a white flash, a fireball that swells and fades, a shock ring, flying sparks
// and smoke, over `m_duration` seconds of scaled time. It plays each time it is enabled (an explosive's explode
// animation switches the node on) or when Play() is called, and draws nothing once it has run.
class ShapeDrawing;

class FlashRenderer final : public Component, public Drawable
{
  public:
    // Draws a blast at the origin of the drawing's node, `progress` 0 to 1 through it.
    static void DrawBlast(ShapeDrawing& d, float progress, float radius, const Color& color, int seed);

    float m_radius = 1.6f;        // world units the blast reaches at its largest
    float m_duration = 0.55f;     // seconds
    Color m_color = colors::AUTO; // the fireball's colour; orange when unset
    bool m_playOnEnable = true;
    int m_sortingOrder = 0; // within the effects layer
    int m_seed = 0;         // varies the sparks between blasts

    void Play();
    // 0 at the start of the flash, 1 at its end; -1 when not playing.
    float Progress() const;

    bool IsDrawn() const override;
    int DrawOrder() const override
    {
        return RenderOrder::EFFECTS + m_sortingOrder;
    }
    Vector3 DrawPosition() const override;
    void Draw(DrawContext& context) override;

  protected:
    void OnEnable() override;

  private:
    double m_startTime = -1.0;
};
} // namespace platform
