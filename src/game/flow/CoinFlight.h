#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

#include <string>
#include <vector>

namespace platform
{
class RectTransform;
}

// Coins flying from one UI element to another along a bowed path, one after another, on real time. Each arrival
// gives the target a little bounce and is announced on `Landed` with its number (from 0) and the count. The coins
// are children of this element, which should cover the way between the two.
class CoinFlight final : public platform::Component
{
  public:
    std::string m_sprite = "Builtin/Coin";
    float m_coinSize = 96.0f;       // canvas units
    float m_flightSeconds = 0.6f;   // each coin's way
    float m_staggerSeconds = 0.09f; // between two coins setting off
    float m_bow = 320.0f;           // how far the path bows to the side, canvas units

    platform::Delegate<int, int> Landed;

    void Fly(platform::RectTransform& from, platform::RectTransform& to, int count);
    int CoinsInFlight() const
    {
        return static_cast<int>(m_coins.size());
    }

  protected:
    void Update() override;

  private:
    struct Coin
    {
        platform::Weak<platform::Node> node;
        platform::Vector2 from, control, to;
        float age = 0.0f; // negative until it sets off
        int number = 0;
        int count = 0;
    };
    platform::Vector2 CentreOf(platform::RectTransform& element);

    std::vector<Coin> m_coins;
    platform::Weak<platform::Node> m_target;
    float m_bounce = 0.0f; // seconds left of the target's bounce
};
