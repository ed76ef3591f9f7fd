#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

class Level;
class PointingHand;

// The in-game bar's hint button: the pointing hand shows the next pin of the level's solution still in place. The
// first hint of each level is free; each later one costs `m_price` coins from the bank, and the label says which.
class HintButton final : public platform::Component
{
  public:
    platform::Weak<PointingHand> m_hand;
    platform::Weak<platform::Text> m_label;
    std::int64_t m_price = 25;
    std::string m_freeText = "FREE";
    std::string m_priceFormat = "{0}";
    std::string m_shortFormat = "NEED {0}"; // shown for a moment when the bank cannot pay
    float m_shortSeconds = 1.5f;

    // Target of the button.
    void OnPressed();
    // The first pin of the solution that has not been pulled; nullptr when none is left.
    static platform::Node* NextPin(const Level& level);
    // Whether the next hint in the level being played costs nothing.
    static bool NextHintFree();

  protected:
    void Update() override; // keeps the label in step with the level and the free hint

  private:
    void ShowLabel();

    float m_shortLeft = 0.0f;
    int m_shownInstance = -2;
};
