#pragma once

#include "RankedPlayer.h"

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace VXGameplay
{
// Shows one leaderboard entry: name, points, rank number, and colours by rank and by local player.
class RankingCell final : public platform::Component
{
  public:
    std::string m_pointsFormat = "{0}pts"; // {0} receives the points as decimal digits
    platform::Weak<platform::Image> m_background;
    platform::Weak<platform::Image> m_icon;
    platform::Weak<platform::Text> m_nameText;
    platform::Weak<platform::Text> m_pointsText; // optional
    platform::Weak<platform::Text> m_positionText;
    int m_fontSizeChangePerPosition = 0; // the name's largest automatic font size shrinks by this per rank
    bool m_colorLocalPlayerDifferent = false;
    platform::Color m_otherBackgroundColor = platform::Color::Black();
    platform::Color m_playeBackgroundrColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color m_otherTextColor = platform::Color::Black();
    platform::Color m_playerTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool m_colorWinningPositions = true;
    platform::Color m_firstColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    platform::Color m_secondColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color m_thirdColor{1.0f, 0.0f, 1.0f, 1.0f};
    platform::Color m_normalColor = platform::Color::Black();

    // Shows `player` at the zero-based rank `position`.
    void Init(const RankedPlayer& player, int position);

    // `format` with every "{0}" replaced by `value` ("{{" and "}}" give single braces).
    static std::string FormatComposite(const std::string& format, const std::string& value);

  private:
    void Missing(const char* field) const;
};
} // namespace VXGameplay
