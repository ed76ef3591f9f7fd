/*
 * Loads and runs designer-wired calls. Reading checks each component and method name against
 * ComponentRegistry but only queues the node lookup, so a call's target is filled in when the
 * load's fixups run. Invoke looks up the component and method again by name at each run, makes the
 * calls in list order, then raises the listeners.
 */
#include "EventList.h"

#include "ComponentRegistry.h"

#include "platform/app/Log.h"

namespace platform
{
void EventList::Invoke() const
{
    // A called method may change this very list. Iterating a copy keeps the loop valid, and such
    // changes take effect from the next Invoke.
    auto calls = m_calls;
    for (const auto& call : calls)
    {
        Node* node = call.target.Get();
        if (!node)
            continue;
        const auto& registry = ComponentRegistry::Instance();
        const RegisteredType* type = registry.FindComponent(call.component);
        // A live node can still give null here, because components marked for destruction are
        // passed over. That case is logged, while a vanished node is skipped silently.
        Component* component = detail::FindComponentByTypeName(*node, call.component);
        const MethodInfo* method = type ? registry.FindMethod(*type, call.method) : nullptr;
        if (!component || !method)
        {
            Log::Error("Event call " + call.component + "." + call.method + " on '" + node->name + "' has no target");
            continue;
        }
        method->call(*component, call.argument);
    }
    m_listeners.Raise();
}

bool FieldCodec<EventList>::Read(const Json& j, EventList& out, LoadContext& ctx)
{
    if (!j.is_array())
        return ctx.Fail("expected a list of {\"node\", \"component\", \"method\"} calls");
    out.m_calls.clear();
    // The list gets its final size before any element is read: the fixup queued below keeps the
    // address of call.target, and growing the vector later would leave that address dangling.
    out.m_calls.resize(j.size());
    bool ok = true;
    const auto& registry = ComponentRegistry::Instance();
    for (size_t i = 0; i < j.size(); ++i)
    {
        const Json& c = j[i];
        PersistentCall& call = out.m_calls[i];
        if (!c.is_object() || !c.contains("node") || !c.value("component", Json()).is_string() ||
            !c.value("method", Json()).is_string())
        {
            // Fail stands before "&& ok" so that it runs even after an earlier error, and one load
            // reports every bad call.
            ok = ctx.Fail("call " + std::to_string(i) + ": expected {\"node\", \"component\", \"method\"}") && ok;
            continue;
        }
        call.component = c["component"].get<std::string>();
        call.method = c["method"].get<std::string>();
        call.argument = c.value("argument", Json());
        const RegisteredType* type = registry.FindComponent(call.component);
        const MethodInfo* method = type ? registry.FindMethod(*type, call.method) : nullptr;
        if (!type)
            ok = ctx.Fail("call " + std::to_string(i) + ": unknown component type \"" + call.component + "\"") && ok;
        else if (!method)
            ok = ctx.Fail("call " + std::to_string(i) + ": " + call.component + " has no callable method \"" +
                          call.method + "\"") &&
                 ok;
        else if (method->checkArgument)
        {
            // A number the method's parameter cannot hold would be cast into something else when the call runs.
            std::string fieldName = ctx.field;
            // For call 2 of a field "onPress", errors read "onPress[2].argument". The old name is
            // put back afterwards.
            ctx.field = fieldName + "[" + std::to_string(i) + "].argument";
            ok = method->checkArgument(call.argument, ctx) && ok;
            ctx.field = fieldName;
        }
        // Only the node part is passed on. A null node becomes {"node": null}, which the codec
        // refuses, although it accepts a bare null.
        ok = FieldCodec<Weak<Node>>::Read(Json{{"node", c["node"]}}, call.target, ctx) && ok;
    }
    return ok;
}
} // namespace platform
