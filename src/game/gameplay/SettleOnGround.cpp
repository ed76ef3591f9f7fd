#include "SettleOnGround.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"

void SettleOnGround::Awake()
{
    m_body = GetComponent<platform::Rigidbody>();
}

bool SettleOnGround::IsGround(const platform::Node& node)
{
    // What moves or goes away is no ground: a pin slides out, a character walks on.
    if (node.CompareTag("Key") || node.CompareTag("Person") || node.CompareTag("BadGuy"))
        return false;
    if (const SettleOnGround* settling = node.GetComponent<SettleOnGround>())
        return settling->Settled();
    const platform::Rigidbody* body = node.GetComponentInParent<platform::Rigidbody>();
    return !body || body->m_isKinematic;
}

void SettleOnGround::OnCollisionEnter(const platform::Collision& collision)
{
    if (m_settled || !collision.node)
        return;
    // The body's node, not the collider's: a settled rock is one node, a wall's collider may sit below its body.
    const platform::Node& other = collision.rigidbody ? collision.rigidbody->GetNode() : *collision.node;
    if (collision.node->CompareTag("Key") || !IsGround(other))
        return;
    SettleNow();
}

void SettleOnGround::SettleNow()
{
    m_settled = true;
    if (platform::Rigidbody* body = m_body ? m_body.Get() : GetComponent<platform::Rigidbody>())
        body->SetIsKinematic(true);
}

PLATFORM_COMPONENT(SettleOnGround);
