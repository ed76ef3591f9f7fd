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
// The blast's colours: an orange fireball (unless the data gives one) with a yellow core, a pale hot centre, a
// cream shock ring, yellow sparks and grey smoke.
constexpr unsigned FIRE = 0xFF8A1E, CORE = 0xFFD23F, HOT_CENTRE = 0xFFF6C8, SHOCK_RING = 0xFFF3C4, SPARK = 0xFFE58A;
constexpr Color SMOKE{0.32f, 0.3f, 0.3f, 0.45f};
// Its course, as shares of the whole: the fireball is full grown by FIREBALL_GROWN, smoke rises from SMOKE_FROM
// over the SMOKE_SHARE left, and the white flash of the first instant is gone by FLASH_UNTIL.
constexpr float FIREBALL_GROWN = 0.6f, SMOKE_FROM = 0.2f, SMOKE_SHARE = 0.8f, FLASH_UNTIL = 0.18f;
constexpr int SMOKE_PUFFS = 7, FIRE_SPIKES = 10, SPARKS = 12;
// The spikes' slow turn (radians over the blast), so the burst looks alive rather than stamped.
constexpr float SPIKE_TURN = 0.6f;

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
    Color fire = colors::OrDefault(color, Hex(FIRE));
    float grow = EaseOut(std::min(t / FIREBALL_GROWN, 1.0f));
    float fade = 1.0f - t;

    // Smoke puffs drift out and up once the fireball has burst.
    if (t > SMOKE_FROM)
    {
        float s = (t - SMOKE_FROM) / SMOKE_SHARE;
        for (int k = 0; k < SMOKE_PUFFS; ++k)
        {
            float a = 2.0f * math::PI * (static_cast<float>(k) + ShapeStyles::Hash(seed, k)) / SMOKE_PUFFS;
            Vector2 dir(std::cos(a), std::sin(a));
            Vector2 at = c + dir * (R * (0.35f + 0.45f * s)) + Vector2(0, -R * 0.25f * s);
            float pr = R * (0.18f + 0.14f * s) * (0.8f + 0.4f * ShapeStyles::Hash(seed, k + 9));
            p.FillCircle(at, pr, WithAlpha(SMOKE, SMOKE.a * (1.0f - s)), 2.0f);
        }
    }
    // Shock ring.
    float ringR = R * (0.3f + 0.85f * EaseOut(t));
    p.FillRing(c, ringR * 0.9f, ringR, WithAlpha(Hex(SHOCK_RING), 0.55f * fade * fade), 1.5f);
    // Fireball: a glowing disc with a jagged burst around it.
    float ball = R * (0.25f + 0.55f * grow);
    p.FillRadial(c, ball * 1.45f, WithAlpha(fire, 0.75f * fade), WithAlpha(fire, 0.0f));
    std::vector<Vector2>& star = d.Scratch(0);
    const int spikes = FIRE_SPIKES;
    for (int k = 0; k < spikes; ++k)
    {
        float a0 = 2.0f * math::PI * static_cast<float>(k) / spikes + t * SPIKE_TURN;
        float a1 = a0 + math::PI / spikes;
        float a2 = a0 + 2.0f * math::PI / spikes;
        float reach = ball * (1.15f + 0.35f * ShapeStyles::Hash(seed, k + 20));
        star = {c + Vector2(std::cos(a0), std::sin(a0)) * ball * 0.75f, c + Vector2(std::cos(a1), std::sin(a1)) * reach,
                c + Vector2(std::cos(a2), std::sin(a2)) * ball * 0.75f};
        p.FillConvex(star, WithAlpha(Mix(fire, Hex(CORE), 0.35f), fade), 1.0f);
    }
    p.FillCircle(c, ball * 0.85f, WithAlpha(Mix(fire, Hex(CORE), 0.5f), fade), 1.5f);
    p.FillCircle(c, ball * 0.55f, WithAlpha(Hex(HOT_CENTRE), fade), 1.5f);
    // Sparks.
    for (int k = 0; k < SPARKS; ++k)
    {
        float a = 2.0f * math::PI * (static_cast<float>(k) + 0.5f * ShapeStyles::Hash(seed, k + 40)) / SPARKS;
        Vector2 dir(std::cos(a), std::sin(a));
        float dist = R * (0.3f + 0.9f * EaseOut(t)) * (0.7f + 0.3f * ShapeStyles::Hash(seed, k + 60));
        p.Line(c + dir * (dist * 0.75f), c + dir * dist, std::max(1.5f, R * 0.035f), WithAlpha(Hex(SPARK), fade));
    }
    // The first instant whitens everything near the blast.
    if (t < FLASH_UNTIL)
        p.FillRadial(c, R * 1.6f, WithAlpha(Color::White(), 0.9f * (1.0f - t / FLASH_UNTIL)),
                     WithAlpha(Color::White(), 0.0f));
}

PLATFORM_COMPONENT(FlashRenderer, FIELD(m_radius), FIELD(m_duration), FIELD(m_color), FIELD(m_playOnEnable),
                   FIELD(m_sortingOrder), FIELD(m_seed), method("Play", &FlashRenderer::Play));
} // namespace platform
