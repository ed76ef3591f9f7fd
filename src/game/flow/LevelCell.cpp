/*
 * Draws one cell of the level map from the state it is given and passes a press on to the screen
 * above it. Show must run before a press can do anything, as a new cell counts as not reached.
 */
#include "LevelCell.h"

#include "LevelSelectScreen.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <string>

void LevelCell::Show(int index, bool reached, bool current, bool star)
{
    m_index = index;
    m_reached = reached;
    GetNode().name = "Level" + std::to_string(index + 1);
    if (platform::Text* number = m_number.Get())
    {
        // Levels count from 0 but are shown from 1, so index 0 reads "1". A locked cell hides the
        // number and shows the padlock instead.
        number->m_text = std::to_string(index + 1);
        number->GetNode().SetActive(reached);
    }
    if (platform::Image* background = m_background.Get())
        background->m_color = reached ? m_openColor : m_lockedColor;
    if (platform::Node* lock = m_lock.Get())
        lock->SetActive(!reached);
    if (platform::Node* marker = m_currentMarker.Get())
        marker->SetActive(current);
    if (platform::Node* starNode = m_star.Get())
        starNode->SetActive(reached && star);
}

void LevelCell::OnPressed()
{
    if (!m_reached)
        return;
    // The screen is looked up through the parents, so the cell must sit somewhere beneath a
    // LevelSelectScreen.
    if (LevelSelectScreen* screen = GetComponentInParent<LevelSelectScreen>())
        screen->PlayLevel(m_index);
}

PLATFORM_COMPONENT(LevelCell, FIELD(m_number), FIELD(m_background), FIELD(m_lock), FIELD(m_star),
                   FIELD(m_currentMarker), FIELD(m_openColor), FIELD(m_lockedColor),
                   method("OnPressed", &LevelCell::OnPressed));
