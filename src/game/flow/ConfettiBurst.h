#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

// Confetti over a UI element: pieces thrown up and out from a point of the element that tumble, fall and fade on
// real time, then go. Bursts when enabled (as its screen shows) after `m_delay`, and again on Burst(). The pieces
// are children of the element, which should cover the area they fly over; they take no pointer input.
class ConfettiBurst final : public platform::Component
{
  public:
    int m_count = 70;
    float m_delay = 0.0f;                        // seconds after enabling
    platform::Vector2 m_origin{0.5f, 0.55f};     // fraction of the element's rectangle the pieces leave from
    float m_speed = 1700.0f;                     // the fastest throw, canvas units per second
    float m_spreadDegrees = 75.0f;               // either side of straight up
    float m_gravity = 2600.0f;                   // canvas units per second squared
    float m_drag = 1.2f;                         // share of the speed lost per second
    float m_lifetime = 2.4f;                     // seconds; each piece lives 60 to 100 % of it
    platform::Vector2 m_pieceSize{34.0f, 20.0f}; // canvas units
    std::string m_sprite;                        // a sprite for every piece; plain coloured paper when empty
    std::vector<platform::Color> m_colors;       // picked in turn; a party palette when empty
    std::uint32_t m_seed = 7;                    // same seed, same burst

    void Burst();
    int LivePieces() const
    {
        return static_cast<int>(m_pieces.size());
    }

  protected:
    void OnEnable() override;
    void Update() override; // real time: the burst goes on over a paused world

  private:
    struct Piece
    {
        platform::Weak<platform::Node> node;
        platform::Vector2 position;
        platform::Vector2 velocity;
        float angle = 0.0f;
        float spin = 0.0f; // degrees per second
        float flutter = 0.0f;
        float age = 0.0f;
        float life = 1.0f;
    };
    float NextUnit(); // [0, 1)
    void Spawn(int index, platform::Vector2 origin);

    std::vector<Piece> m_pieces;
    std::uint32_t m_random = 0;
    float m_waiting = -1.0f; // seconds to the pending burst; negative when none is pending
};
