/*
 * Measures the offset once in Awake and reapplies it every frame; without a target the node stays
 * put.
 */
#include "FollowObject.h"

#include "platform/data/ComponentRegistry.h"

void FollowObject::Awake()
{
    if (platform::Node* target = m_followObj.Get())
        m_offset = GetNode().Position() - target->Position();
}

void FollowObject::Update()
{
    if (platform::Node* target = m_followObj.Get())
        GetNode().SetPosition(target->Position() + m_offset);
}

PLATFORM_COMPONENT(FollowObject, FIELD(m_followObj));
