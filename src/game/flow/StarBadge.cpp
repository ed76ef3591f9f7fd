/*
 * Copies the star result of the last win to the star node's active state, once, on waking.
 */
#include "StarBadge.h"

#include "ParTimeJudge.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

void StarBadge::Awake()
{
    if (platform::Node* star = m_star.Get())
        star->SetActive(ParTimeJudge::LastWinStarred());
}

PLATFORM_COMPONENT(StarBadge, FIELD(m_star));
