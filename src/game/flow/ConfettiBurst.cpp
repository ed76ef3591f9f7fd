#include "ConfettiBurst.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

namespace
{
const std::vector<platform::Color> PARTY = {{1.0f, 0.82f, 0.2f, 1.0f}, {0.98f, 0.36f, 0.42f, 1.0f},
                                            {0.3f, 0.72f, 1.0f, 1.0f}, {0.45f, 0.88f, 0.42f, 1.0f},
                                            {0.78f, 0.5f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f}};
constexpr float FADE_SHARE = 0.3f; // the last part of a piece's life in which it fades out
// The classic 32-bit linear congruential step: cheap, and the same burst on every machine.
constexpr std::uint32_t LCG_MULTIPLIER = 1664525u, LCG_INCREMENT = 1013904223u;
// The top 24 bits, as many as a float holds exactly, scaled into [0, 1).
constexpr int UNIT_DROPPED_BITS = 8;
constexpr float UNIT_SCALE = 16777216.0f;
// No two pieces alike: each draw is its low end plus up to its range (shares of the field it scales).
constexpr float MIN_SIZE = 0.7f, SIZE_RANGE = 0.6f;
constexpr float MIN_SPEED = 0.35f, SPEED_RANGE = 0.65f;
constexpr float MIN_LIFE = 0.6f, LIFE_RANGE = 0.4f;
constexpr float MAX_SPIN_DEGREES = 540.0f; // per second, either way
// Pieces start their turning over at any phase of about a full turn, so they do not flip in step.
constexpr float FLUTTER_PHASES = 6.28f;
constexpr float FLUTTER_RATE = 7.0f; // radians per second
// Edge-on paper still shows a sliver of its width.
constexpr float EDGE_ON_WIDTH = 0.25f, TURNED_WIDTH = 0.75f;
} // namespace

void ConfettiBurst::OnEnable()
{
    m_waiting = std::max(0.0f, m_delay);
}

float ConfettiBurst::NextUnit()
{
    // A generator of its own, so a burst draws nothing from the game's random numbers.
    m_random = m_random * LCG_MULTIPLIER + LCG_INCREMENT;
    return static_cast<float>(m_random >> UNIT_DROPPED_BITS) / UNIT_SCALE;
}

void ConfettiBurst::Burst()
{
    auto* area = GetComponent<platform::RectTransform>();
    if (!area)
        return;
    m_random = m_seed;
    // Pieces sit on the centre anchor: their positions are offsets from the element's centre.
    const platform::Vector2 origin = (m_origin - platform::Vector2(0.5f)) * area->Size();
    for (int i = 0; i < m_count; ++i)
        Spawn(i, origin);
}

void ConfettiBurst::Spawn(int index, platform::Vector2 origin)
{
    const std::vector<platform::Color>& palette = m_colors.empty() ? PARTY : m_colors;
    platform::Node* node = platform::Node::Create("Confetti", &GetNode());
    node->layer = GetNode().layer;
    auto& rect = node->AddComponent<platform::RectTransform>();
    const float size = MIN_SIZE + SIZE_RANGE * NextUnit();
    rect.m_sizeDelta = m_pieceSize * size;
    auto& image = node->AddComponent<platform::Image>();
    image.m_sprite = m_sprite;
    image.m_color = palette[static_cast<size_t>(index) % palette.size()];
    image.m_raycastTarget = false;

    Piece piece;
    piece.node = node;
    piece.position = origin;
    const float angle = glm::radians((NextUnit() * 2.0f - 1.0f) * m_spreadDegrees);
    const float speed = m_speed * (MIN_SPEED + SPEED_RANGE * NextUnit());
    piece.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
    piece.angle = NextUnit() * 360.0f;
    piece.spin = (NextUnit() * 2.0f - 1.0f) * MAX_SPIN_DEGREES;
    piece.flutter = NextUnit() * FLUTTER_PHASES;
    piece.life = m_lifetime * (MIN_LIFE + LIFE_RANGE * NextUnit());
    rect.SetAnchoredPosition(origin);
    node->SetLocalEulerAngles({0.0f, 0.0f, piece.angle});
    m_pieces.push_back(piece);
}

void ConfettiBurst::Update()
{
    const float dt = platform::Time::unscaledDeltaTime;
    if (m_waiting >= 0.0f)
    {
        m_waiting -= dt;
        if (m_waiting < 0.0f)
            Burst();
    }
    for (Piece& piece : m_pieces)
    {
        platform::Node* node = piece.node.Get();
        piece.age += dt;
        if (!node || piece.age >= piece.life)
        {
            if (node)
                platform::Destroy(node);
            piece.node = nullptr;
            continue;
        }
        piece.velocity.y -= m_gravity * dt;
        piece.velocity *= std::max(0.0f, 1.0f - m_drag * dt);
        piece.position += piece.velocity * dt;
        piece.angle += piece.spin * dt;
        node->GetComponent<platform::RectTransform>()->SetAnchoredPosition(piece.position);
        // Paper turns over as it falls: its width swings between full and edge-on.
        const float turn = std::fabs(std::cos(piece.flutter + piece.age * FLUTTER_RATE));
        node->SetLocalScale({EDGE_ON_WIDTH + TURNED_WIDTH * turn, 1.0f, 1.0f});
        node->SetLocalEulerAngles({0.0f, 0.0f, piece.angle});
        const float left = piece.life - piece.age;
        if (auto* image = node->GetComponent<platform::Image>(); image && left < piece.life * FADE_SHARE)
            image->m_color.a = left / (piece.life * FADE_SHARE);
    }
    std::erase_if(m_pieces, [](const Piece& piece) { return !piece.node; });
}

PLATFORM_COMPONENT(ConfettiBurst, FIELD(m_count), FIELD(m_delay), FIELD(m_origin), FIELD(m_speed),
                   FIELD(m_spreadDegrees), FIELD(m_gravity), FIELD(m_drag), FIELD(m_lifetime), FIELD(m_pieceSize),
                   FIELD(m_sprite), FIELD(m_colors), FIELD(m_seed));
