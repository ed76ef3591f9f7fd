/*
 * Keeps the process-wide tables that turn type, field and method names from data files into
 * registered descriptions, and holds the helpers that registration uses for short names and number
 * limits. Components and assets have separate name tables but share one index by C++ type, which
 * lets field and method searches climb from a type to its declared bases. Registration must come
 * before the lookups that depend on it; a failed lookup gives null or an empty name.
 */
#include "ComponentRegistry.h"

#include "platform/app/Log.h"

#include <fmt/format.h>

namespace platform
{
ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::AddComponent(RegisteredType type)
{
    std::string name = type.name;
    if (m_components.count(name))
    {
        Log::Error("Component type \"" + name + "\" is registered twice");
        return;
    }
    auto [it, inserted] = m_components.emplace(name, std::move(type));
    // The index points into the map's own node. std::map never moves its nodes, so later
    // registrations leave these pointers valid.
    m_byType[it->second.type] = &it->second;
}

void ComponentRegistry::AddAsset(RegisteredType type)
{
    std::string name = type.name;
    if (m_assets.count(name))
    {
        Log::Error("Asset type \"" + name + "\" is registered twice");
        return;
    }
    auto [it, inserted] = m_assets.emplace(name, std::move(type));
    m_byType[it->second.type] = &it->second;
}

const RegisteredType* ComponentRegistry::FindComponent(const std::string& name) const
{
    auto it = m_components.find(name);
    return it == m_components.end() ? nullptr : &it->second;
}

const RegisteredType* ComponentRegistry::FindAsset(const std::string& name) const
{
    auto it = m_assets.find(name);
    return it == m_assets.end() ? nullptr : &it->second;
}

const RegisteredType* ComponentRegistry::FindByType(std::type_index type) const
{
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

// Searches depth first: the type's own fields, then each base in declaration order with that
// base's own bases. A field in the derived type therefore hides one of the same name in a base,
// and a base that is not registered is skipped.
const FieldInfo* ComponentRegistry::FindField(const RegisteredType& type, const std::string& field) const
{
    for (const auto& f : type.fields)
        if (f.name == field)
            return &f;
    for (const auto& base : type.bases)
        if (const RegisteredType* b = FindByType(base))
            if (const FieldInfo* f = FindField(*b, field))
                return f;
    return nullptr;
}

const MethodInfo* ComponentRegistry::FindMethod(const RegisteredType& type, const std::string& method) const
{
    for (const auto& m : type.methods)
        if (m.name == method)
            return &m;
    for (const auto& base : type.bases)
        if (const RegisteredType* b = FindByType(base))
            if (const MethodInfo* m = FindMethod(*b, method))
                return m;
    return nullptr;
}

const std::string& ComponentRegistry::NameOf(const Component& component) const
{
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    // typeid gives the object's dynamic type, and the index matches it exactly without trying base
    // classes.
    const RegisteredType* type = FindByType(typeid(component));
    return type ? type->name : none;
}

std::vector<std::string> ComponentRegistry::ComponentNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, type] : m_components)
        names.push_back(name);
    return names;
}

namespace registration
{
std::string ShortTypeName(const char* qualified)
{
    std::string name(qualified);
    // Records may be nested ("Camera::ViewportRect"); components are named by their last part.
    size_t colon = name.rfind("::");
    // Types that differ only in their qualifier get the same short name, and the registry refuses
    // the second within one table.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
} // namespace registration
namespace registration
{
bool CheckBounds(const float* values, size_t count, const Bounds& bounds, LoadContext& ctx)
{
    static const char* AXES[] = {"x ", "y ", "z ", "w "};
    for (size_t i = 0; i < count; ++i)
    {
        const double v = values[i];
        // The comparisons are negated so that NaN, which fails every comparison, counts as too low
        // and is rejected.
        const bool low = bounds.strict ? !(v > bounds.least) : !(v >= bounds.least);
        if (!low && v <= bounds.most)
            continue;
        std::string rule = fmt::format("{}{}", bounds.strict ? "above " : "at least ", bounds.least);
        // An upper limit left at its default is kept out of the message. Between(0, 1) on a vector
        // whose y is 2 reports "y must be from 0 to 1, found 2".
        if (bounds.most < std::numeric_limits<double>::max())
            rule = bounds.strict ? rule + fmt::format(" and at most {}", bounds.most)
                                 : fmt::format("from {} to {}", bounds.least, bounds.most);
        return ctx.Fail(std::string(count > 1 ? AXES[i] : "") + "must be " + rule + ", found " +
                        fmt::format("{}", values[i]));
    }
    return true;
}
} // namespace registration
} // namespace platform
