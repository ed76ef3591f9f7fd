/*
 * Ties a component's state to its node and to the engine's services. Enabling goes through the
 * node, routines go to the engine's scheduler with this component as owner, and destruction
 * withdraws the component from both engine lists.
 */
#include "Component.h"

#include "Engine.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace platform
{
Component::~Component()
{
    // The engine may already be gone, in which case there is nothing to leave.
    if (Engine* engine = Engine::TryInstance())
    {
        engine->UnregisterComponent(*this);
        engine->Routines().StopAll(this);
    }
}

const std::string& Component::Name() const
{
    return m_node->name;
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Without a live node only the flag changes.
    if (!m_node || m_destroyed)
        return;
    if (enabled)
    {
        // Under an inactive node the flag is merely recorded.
        if (m_node->ActiveInHierarchy())
            m_node->ActivateComponent(*this);
    }
    else
    {
        m_node->DeactivateComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const
{
    // Reads whether enabling took effect, not the m_enabled wish.
    return m_enableCalled && !m_destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!m_node || !m_node->ActiveInHierarchy() || m_destroyed)
    {
        Log::Error("Routine could not be started on '" + (m_node ? m_node->name : std::string("?")) +
                   "': the node is inactive");
        return {};
    }
    return Engine::Instance().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    if (handle)
        Engine::Instance().Routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    Engine::Instance().Routines().StopAll(this);
}

const std::string& Component::TypeName() const
{
    return ComponentRegistry::Instance().NameOf(*this);
}
} // namespace platform
