/*
 * Writes one participant into the text and image components of a leaderboard row. Init checks the
 * two required texts, fills name, points and rank, then applies the optional colour schemes. It
 * can run again on the same cell with another player or rank, since it derives what it writes from
 * its arguments and the configured fields.
 */
#include "RankingCell.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
// Scans left to right, trying the placeholder before the doubled braces. With value "5", "{0}pts"
// gives "5pts" and "{{0}}" gives "{0}", since the first pair is consumed before the digit is
// reached.
std::string RankingCell::FormatComposite(const std::string& format, const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format.compare(i, 3, "{0}") == 0)
        {
            out += value;
            // Together with the loop's own increment this skips the three characters of the
            // placeholder.
            i += 2;
        }
        else if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() && format[i + 1] == format[i])
        {
            out += format[i];
            ++i;
        }
        else
        {
            out += format[i];
        }
    }
    return out;
}

void RankingCell::Missing(const char* field) const
{
    platform::Log::Error("RankingCell on \"" + GetNode().Path() + "\": " + field + " is missing");
}

void RankingCell::Init(const RankedPlayer& player, int position)
{
    platform::Text* nameText = m_nameText.Get();
    platform::Text* positionText = m_positionText.Get();
    if (!nameText)
        Missing("m_nameText");
    if (!positionText)
        Missing("m_positionText");
    // Left only after both checks, so one run logs both missing fields.
    if (!nameText || !positionText)
        return;

    nameText->SetText(player.Name());
    if (platform::Text* pointsText = m_pointsText.Get())
        pointsText->SetText(FormatComposite(m_pointsFormat, std::to_string(player.Points())));
    if (m_colorLocalPlayerDifferent)
    {
        if (platform::Image* background = m_background.Get())
            background->m_color = player.IsLocalPlayer() ? m_playeBackgroundrColor : m_otherBackgroundColor;
        else
            Missing("m_background");
        nameText->m_color = player.IsLocalPlayer() ? m_playerTextColor : m_otherTextColor;
    }
    positionText->SetText(std::to_string(position + 1));
    // Computed from m_fontSize, which stays unchanged, so repeated calls do not add up: size 40
    // with a change of 3 gives 34 at position 2.
    nameText->m_resizeTextMaxSize = nameText->m_fontSize - position * m_fontSizeChangePerPosition;
    if (m_colorWinningPositions)
    {
        platform::Image* icon = m_icon.Get();
        if (!icon)
        {
            Missing("m_icon");
            // Nothing but the icon colour is left to do, so the texts set above remain.
            return;
        }
        icon->m_color = position == 0   ? m_firstColor
                        : position == 1 ? m_secondColor
                        : position == 2 ? m_thirdColor
                                        : m_normalColor;
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::RankingCell, FIELD(m_pointsFormat), FIELD(m_background), FIELD(m_icon),
                   FIELD(m_nameText), FIELD(m_pointsText), FIELD(m_positionText), FIELD(m_fontSizeChangePerPosition),
                   FIELD(m_colorLocalPlayerDifferent), FIELD(m_otherBackgroundColor), FIELD(m_playeBackgroundrColor),
                   FIELD(m_otherTextColor), FIELD(m_playerTextColor), FIELD(m_colorWinningPositions),
                   FIELD(m_firstColor), FIELD(m_secondColor), FIELD(m_thirdColor), FIELD(m_normalColor))
