#include "RankingCell.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
std::string RankingCell::FormatComposite(const std::string& format, const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format.compare(i, 3, "{0}") == 0)
        {
            out += value;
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
    nameText->m_resizeTextMaxSize = nameText->m_fontSize - position * m_fontSizeChangePerPosition;
    if (m_colorWinningPositions)
    {
        platform::Image* icon = m_icon.Get();
        if (!icon)
        {
            Missing("m_icon");
            return;
        }
        icon->m_color = position == 0   ? m_firstColor
                        : position == 1 ? m_secondColor
                        : position == 2 ? m_thirdColor
                                        : m_normalColor;
    }
}

PLATFORM_COMPONENT(RankingCell, field("m_pointsFormat", &RankingCell::m_pointsFormat),
                   field("m_background", &RankingCell::m_background), field("m_icon", &RankingCell::m_icon),
                   field("m_nameText", &RankingCell::m_nameText), field("m_pointsText", &RankingCell::m_pointsText),
                   field("m_positionText", &RankingCell::m_positionText),
                   field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition),
                   field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent),
                   field("m_otherBackgroundColor", &RankingCell::m_otherBackgroundColor),
                   field("m_playeBackgroundrColor", &RankingCell::m_playeBackgroundrColor),
                   field("m_otherTextColor", &RankingCell::m_otherTextColor),
                   field("m_playerTextColor", &RankingCell::m_playerTextColor),
                   field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions),
                   field("m_firstColor", &RankingCell::m_firstColor),
                   field("m_secondColor", &RankingCell::m_secondColor),
                   field("m_thirdColor", &RankingCell::m_thirdColor),
                   field("m_normalColor", &RankingCell::m_normalColor));
} // namespace VXGameplay
