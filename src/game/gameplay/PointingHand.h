#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class Key;

// A hand that points at a pin's handle and taps it in a loop until the player pulls any pin: the first level's hint,
// and the hint button's. It sits on a UI element that covers the screen (the game screen); its children "Hand" (the
// picture, its pivot on the fingertip) and "Ripple" (a ring that spreads at each tap) are shown only while it points.
// It follows the pin on screen and keeps pointing at a pin of the same name when the level is built again.
class PointingHand final : public platform::Component
{
  public:
    float m_tapSeconds = 1.1f;                   // one tap, real time
    platform::Vector2 m_approach{70.0f, -90.0f}; // where the fingertip lifts to between taps, canvas units

    // Points at the pin until a pin is pulled; nullptr stops.
    void PointAt(platform::Node* pin);
    void Stop();
    bool IsPointing() const
    {
        return m_pointing;
    }
    // The world point pointed at: the pin's leading end, where its handle is.
    static platform::Vector3 HandleOf(const platform::Node& pin);

  protected:
    void Awake() override;  // hidden until asked
    void Update() override; // real time: the hand taps on over a paused world

  private:
    platform::Node* FindPin();
    void Show(bool shown);
    void Place(float phase);

    platform::Weak<platform::Node> m_pin;
    std::vector<platform::Weak<Key>> m_alreadyPulled; // pins sliding out when the hand began to point
    std::string m_pinName;
    bool m_pointing = false;
    float m_time = 0.0f;
};
