#include "FlashRenderer.h"

#include "Painter.h"
#include "ShapeDrawing.h"
#include "ShapeStyles.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>

namespace platform
{
using colors::Hex;
using colors::Mix;
using colors::WithAlpha;

namespace
{
float EaseOut(float t)
{
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}
} // namespace

void FlashRenderer::OnEnable()
{
    if (m_playOnEnable)
        Play();
}

void FlashRenderer::Play()
{
    m_startTime = Time::timeAsDouble;
}

float FlashRenderer::Progress() const
{
    if (m_startTime < 0.0 || m_duration <= 0.0f)
        return -1.0f;
    float t = static_cast<float>((Time::timeAsDouble - m_startTime) / static_cast<double>(m_duration));
    return t >= 1.0f ? -1.0f : std::max(t, 0.0f);
}

bool FlashRenderer::IsDrawn() const
{
    return IsActiveAndEnabled() && Progress() >= 0.0f;
}

Vector3 FlashRenderer::DrawPosition() const
{
    return GetNode().Position();
}

void FlashRenderer::Draw(DrawContext& context)
{
    float t = Progress();
    if (t < 0.0f)
        return;
    ShapeDrawing d(context, GetNode());
    DrawBlast(d, t, m_radius, m_color, m_seed);
}

void FlashRenderer::DrawBlast(ShapeDrawing& d, float t, float radius, const Color& color, int seed)
{
    Painter& p = d.P();
    Vector2 c = d.Px({0, 0});
    float R = d.PxLen(radius);
    Color fire = colors::OrDefault(color, Hex(0xFF8A1E));
    float grow = EaseOut(std::min(t / 0.6f, 1.0f));
    float fade = 1.0f - t;

    // Smoke puffs drift out and up once the fireball has burst.
    if (t > 0.2f)
    {
        float s = (t - 0.2f) / 0.8f;
        for (int k = 0; k < 7; ++k)
        {
            float a = 2.0f * math::PI * (static_cast<float>(k) + ShapeStyles::Hash(seed, k)) / 7.0f;
            Vector2 dir(std::cos(a), std::sin(a));
            Vector2 at = c + dir * (R * (0.35f + 0.45f * s)) + Vector2(0, -R * 0.25f * s);
            float pr = R * (0.18f + 0.14f * s) * (0.8f + 0.4f * ShapeStyles::Hash(seed, k + 9));
            p.FillCircle(at, pr, {0.32f, 0.3f, 0.3f, 0.45f * (1.0f - s)}, 2.0f);
        }
    }
    // Shock ring.
    float ringR = R * (0.3f + 0.85f * EaseOut(t));
    p.FillRing(c, ringR * 0.9f, ringR, WithAlpha(Hex(0xFFF3C4), 0.55f * fade * fade), 1.5f);
    // Fireball: a glowing disc with a jagged burst around it.
    float ball = R * (0.25f + 0.55f * grow);
    p.FillRadial(c, ball * 1.45f, WithAlpha(fire, 0.75f * fade), WithAlpha(fire, 0.0f));
    std::vector<Vector2>& star = d.Scratch(0);
    const int spikes = 10;
    for (int k = 0; k < spikes; ++k)
    {
        float a0 = 2.0f * math::PI * static_cast<float>(k) / spikes + t * 0.6f;
        float a1 = a0 + math::PI / spikes;
        float a2 = a0 + 2.0f * math::PI / spikes;
        float reach = ball * (1.15f + 0.35f * ShapeStyles::Hash(seed, k + 20));
        star = {c + Vector2(std::cos(a0), std::sin(a0)) * ball * 0.75f, c + Vector2(std::cos(a1), std::sin(a1)) * reach,
                c + Vector2(std::cos(a2), std::sin(a2)) * ball * 0.75f};
        p.FillConvex(star, WithAlpha(Mix(fire, Hex(0xFFD23F), 0.35f), fade), 1.0f);
    }
    p.FillCircle(c, ball * 0.85f, WithAlpha(Mix(fire, Hex(0xFFD23F), 0.5f), fade), 1.5f);
    p.FillCircle(c, ball * 0.55f, WithAlpha(Hex(0xFFF6C8), fade), 1.5f);
    // Sparks.
    for (int k = 0; k < 12; ++k)
    {
        float a = 2.0f * math::PI * (static_cast<float>(k) + 0.5f * ShapeStyles::Hash(seed, k + 40)) / 12.0f;
        Vector2 dir(std::cos(a), std::sin(a));
        float dist = R * (0.3f + 0.9f * EaseOut(t)) * (0.7f + 0.3f * ShapeStyles::Hash(seed, k + 60));
        p.Line(c + dir * (dist * 0.75f), c + dir * dist, std::max(1.5f, R * 0.035f), WithAlpha(Hex(0xFFE58A), fade));
    }
    // The first instant whitens everything near the blast.
    if (t < 0.18f)
        p.FillRadial(c, R * 1.6f, WithAlpha(Color::White(), 0.9f * (1.0f - t / 0.18f)),
                     WithAlpha(Color::White(), 0.0f));
}

PLATFORM_COMPONENT(FlashRenderer, FIELD(m_radius), FIELD(m_duration), FIELD(m_color), FIELD(m_playOnEnable),
                   FIELD(m_sortingOrder), FIELD(m_seed), method("Play", &FlashRenderer::Play));
} // namespace platform
