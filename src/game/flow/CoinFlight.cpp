#include "CoinFlight.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <cmath>

namespace
{
constexpr float BOUNCE_SECONDS = 0.18f;
constexpr float BOUNCE_SCALE = 0.3f; // extra size at the top of a bounce
// Half a sine wave over a flight or a bounce: the coin swells and settles once.
constexpr float HALF_WAVE = 3.14159f;
// A flying coin grows by up to this share mid-way and ends this much smaller, so it seems to drop into the counter.
constexpr float FLIGHT_SWELL = 0.25f, FLIGHT_SHRINK = 0.35f;
// Coins that leave and land in one spot fly no bow (canvas units).
constexpr float MIN_WAY = 1e-3f;
// Every other coin bows to the other side, less far, so the two sides do not mirror each other.
constexpr float OTHER_SIDE_BOW = -0.6f;

platform::Vector2 Bezier(platform::Vector2 a, platform::Vector2 b, platform::Vector2 c, float t)
{
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}
} // namespace

platform::Vector2 CoinFlight::CentreOf(platform::RectTransform& element)
{
    const platform::UIRect screen = element.ScreenRect();
    const platform::Vector2 pixels(screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f);
    // Coins sit on the centre anchor: offsets from the centre of this element.
    auto* own = GetComponent<platform::RectTransform>();
    return own ? own->ScreenPointToCentred(pixels).value_or(platform::Vector2(0.0f)) : platform::Vector2(0.0f);
}

void CoinFlight::Fly(platform::RectTransform& from, platform::RectTransform& to, int count)
{
    const platform::Vector2 start = CentreOf(from);
    const platform::Vector2 end = CentreOf(to);
    m_target = &to.GetNode();
    const platform::Vector2 way = end - start;
    const platform::Vector2 side =
        glm::length(way) > MIN_WAY ? glm::normalize(platform::Vector2(-way.y, way.x)) : platform::Vector2(0.0f, 1.0f);
    for (int i = 0; i < count; ++i)
    {
        platform::Node* node = platform::Node::Create("FlyingCoin", &GetNode());
        node->layer = GetNode().layer;
        auto& rect = node->AddComponent<platform::RectTransform>();
        rect.m_sizeDelta = {m_coinSize, m_coinSize};
        rect.SetAnchoredPosition(start);
        auto& image = node->AddComponent<platform::Image>();
        image.m_sprite = m_sprite;
        image.m_preserveAspect = true;
        image.m_raycastTarget = false;
        // Alternate sides and widen the bow, so the coins fan out instead of queueing on one line.
        const float bow =
            m_bow * (0.5f + 0.5f * static_cast<float>(i % 3) / 2.0f) * (i % 2 == 0 ? 1.0f : OTHER_SIDE_BOW);
        Coin coin;
        coin.node = node;
        coin.from = start;
        coin.to = end;
        coin.control = (start + end) * 0.5f + side * bow;
        coin.age = -m_staggerSeconds * static_cast<float>(i);
        coin.number = i;
        coin.count = count;
        m_coins.push_back(coin);
        node->SetActive(false);
    }
}

void CoinFlight::Update()
{
    const float dt = platform::Time::unscaledDeltaTime;
    for (Coin& coin : m_coins)
    {
        platform::Node* node = coin.node.Get();
        if (!node)
            continue;
        coin.age += dt;
        if (coin.age < 0.0f)
            continue;
        node->SetActive(true);
        const float t = std::min(1.0f, coin.age / m_flightSeconds);
        // Quick off the mark, slowing into the counter.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        node->GetComponent<platform::RectTransform>()->SetAnchoredPosition(
            Bezier(coin.from, coin.control, coin.to, eased));
        const float scale = 1.0f + FLIGHT_SWELL * std::sin(t * HALF_WAVE) - FLIGHT_SHRINK * t;
        node->SetLocalScale({scale, scale, 1.0f});
        if (t >= 1.0f)
        {
            platform::Destroy(node);
            coin.node = nullptr;
            m_bounce = BOUNCE_SECONDS;
            Landed.Raise(coin.number, coin.count);
        }
    }
    std::erase_if(m_coins, [](const Coin& coin) { return !coin.node; });
    if (platform::Node* target = m_target.Get(); target && m_bounce > 0.0f)
    {
        m_bounce = std::max(0.0f, m_bounce - dt);
        const float scale = 1.0f + BOUNCE_SCALE * std::sin(HALF_WAVE * m_bounce / BOUNCE_SECONDS);
        target->SetLocalScale({scale, scale, 1.0f});
    }
}

PLATFORM_COMPONENT(CoinFlight, FIELD(m_sprite), FIELD(m_coinSize), FIELD(m_flightSeconds), FIELD(m_staggerSeconds),
                   FIELD(m_bow));
