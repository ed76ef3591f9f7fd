/*
 * Turns JSON values into typed C++ fields, choosing the reader from the field's type at compile
 * time. The primary FieldCodec covers plain values, enumerations and records; specialisations
 * cover math types, lists, and asset, template and node references. Lists and records call back
 * into the codec for their parts, while the shared LoadContext carries the field path for errors.
 * Node references are only queued in ctx.fixups, so objects being read must keep their addresses
 * until those fixups have run.
 */
#pragma once

#include "AnimationCurve.h"
#include "Asset.h"
#include "Json.h"
#include "LayerMask.h"
#include "LoadContext.h"
#include "TemplateRef.h"

#include "platform/math/Math.h"
#include "platform/scene/Node.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform
{
class Node;
class Component;

// One designer-set field: reads a JSON value into the object at `self`.
struct FieldInfo
{
    std::string name;
    // `self` carries no type information, so it must point to the kind of object this function was
    // made for. It returns false when the value was refused.
    std::function<bool(void* self, const Json& value, LoadContext& ctx)> read;
};

namespace detail
{
// These helpers are declared here and defined in the .cpp, so the templates below can use
// resources and the component registry without this header including either.
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, const LoadContext& ctx);
bool TemplateExistsForField(const std::string& path, const LoadContext& ctx);
Component* FindComponentByTypeName(const Node& node, const std::string& typeName);
bool ReadRecordFields(void* self, const std::vector<FieldInfo>& fields, const Json& value, LoadContext& ctx);
// Fails unless `j` is a whole number within [minValue, maxValue].
bool CheckWholeNumber(const Json& j, long long minValue, unsigned long long maxValue, LoadContext& ctx);
// Reads a number a float can hold; an infinity or a value beyond the float range is an error.
bool ReadFiniteFloat(const Json& j, float& out, LoadContext& ctx);
// Fails unless `j` is the number of one of the enumeration's values, given with their names.
bool CheckEnumNumber(const Json& j, const std::vector<std::pair<std::string, long long>>& values, LoadContext& ctx);
} // namespace detail

// The null pointer is only a tag: its type picks the overload through argument-dependent lookup,
// so an enumeration opts in by having that function in its own namespace.
template <class T>
concept HasEnumEntries = requires
{
    PlatformEnumEntries(static_cast<T*>(nullptr));
};
// Works like the enumeration check: a struct becomes readable by offering an overload that returns
// its FieldInfo list.
template <class T>
concept HasRecordFields = requires
{
    PlatformRecordFields(static_cast<T*>(nullptr));
};

// The branch order matters, since bool is also an integral type and must be caught first. `Enable`
// exists so that a partial specialisation can add a condition, as the one for assets does.
template <class T, class Enable = void> struct FieldCodec
{
    static bool Read(const Json& j, T& out, LoadContext& ctx)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            if (!j.is_boolean())
                return ctx.Fail(std::string("expected true or false, found ") + JsonTypeName(j));
            out = j.get<bool>();
            return true;
        }
        else if constexpr (std::is_enum_v<T>)
        {
            if constexpr (HasEnumEntries<T>)
            {
                const auto& entries = PlatformEnumEntries(static_cast<T*>(nullptr));
                if (j.is_string())
                {
                    // Names must match exactly, including case. If two entries share a name, the
                    // first one wins.
                    for (const auto& [name, value] : entries)
                    {
                        if (name == j.get<std::string>())
                        {
                            out = value;
                            return true;
                        }
                    }
                    return ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
                }
                // A number names a value only when the enumeration has it; anything else would index past tables.
                std::vector<std::pair<std::string, long long>> values;
                for (const auto& [name, value] : entries)
                    values.emplace_back(name, static_cast<long long>(value));
                if (!detail::CheckEnumNumber(j, values, ctx))
                    return false;
                out = static_cast<T>(j.get<long long>());
                return true;
            }
            else
            {
                using Underlying = std::underlying_type_t<T>;
                // With no entries there is nothing to compare names or values with, so any number
                // the underlying type can hold is accepted and strings are refused.
                if (!detail::CheckWholeNumber(j, static_cast<long long>(std::numeric_limits<Underlying>::min()),
                                              static_cast<unsigned long long>(std::numeric_limits<Underlying>::max()),
                                              ctx))
                    return false;
                out = static_cast<T>(j.get<Underlying>());
                return true;
            }
        }
        else if constexpr (std::is_integral_v<T>)
        {
            // The limits come from the field's own type: an 8-bit unsigned field takes 0 to 255,
            // so 300 is an error where a plain conversion would store 44.
            if (!detail::CheckWholeNumber(j, static_cast<long long>(std::numeric_limits<T>::min()),
                                          static_cast<unsigned long long>(std::numeric_limits<T>::max()), ctx))
                return false;
            out = j.get<T>();
            return true;
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            return detail::ReadFiniteFloat(j, out, ctx);
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            // The type test comes first because get<double>() throws on a value that is not a
            // number.
            if (!j.is_number() || !std::isfinite(j.get<double>()))
                return ctx.Fail(std::string("expected a finite number, found ") + JsonTypeName(j));
            out = static_cast<T>(j.get<double>());
            return true;
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            if (!j.is_string())
                return ctx.Fail(std::string("expected a string, found ") + JsonTypeName(j));
            out = j.get<std::string>();
            return true;
        }
        else if constexpr (HasRecordFields<T>)
        {
            // A record inside a record comes back through this branch, so nesting needs no further
            // code.
            return detail::ReadRecordFields(&out, PlatformRecordFields(static_cast<T*>(nullptr)), j, ctx);
        }
        else
        {
            // The condition depends on T, so it fails only when an unsupported type really reaches
            // this branch. A plain false could be rejected even if the branch were never used.
            static_assert(sizeof(T) == 0, "no data-file codec for this field type");
            return false;
        }
    }
};

// Reads between minCount and maxCount numbers into consecutive floats. `what` names the expected
// shape in error messages.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what);

template <> struct FieldCodec<Vector2>
{
    static bool Read(const Json& j, Vector2& out, LoadContext& ctx)
    {
        // Writes y through the address of x, so the two members must stay adjacent floats.
        return ReadFloats(j, &out.x, 2, 2, ctx, "[x, y]");
    }
};

template <> struct FieldCodec<Vector3>
{
    static bool Read(const Json& j, Vector3& out, LoadContext& ctx)
    {
        // Two numbers are enough, so [1, 2] reads as (1, 2, 0). Without this line z would keep
        // whatever the object held before.
        out.z = 0.0f;
        return ReadFloats(j, &out.x, 2, 3, ctx, "[x, y, z]");
    }
};

template <> struct FieldCodec<Quaternion>
{
    static bool Read(const Json& j, Quaternion& out, LoadContext& ctx);
};

template <> struct FieldCodec<Color>
{
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
};

template <> struct FieldCodec<AnimationCurve>
{
    static bool Read(const Json& j, AnimationCurve& out, LoadContext& ctx);
};

template <> struct FieldCodec<LayerMask>
{
    static bool Read(const Json& j, LayerMask& out, LoadContext& ctx);
};

// A null clears the reference. Otherwise the path is stored before it is checked, so after a
// failed read `out` already holds the path that was not found.
template <> struct FieldCodec<TemplateRef>
{
    static bool Read(const Json& j, TemplateRef& out, LoadContext& ctx)
    {
        if (j.is_null())
        {
            out.path.clear();
            return true;
        }
        if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
            return ctx.Fail("expected {\"template\": \"path\"}");
        out.path = j["template"].get<std::string>();
        return detail::TemplateExistsForField(out.path, ctx);
    }
};

template <class T> struct FieldCodec<std::vector<T>>
{
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx)
    {
        if (!j.is_array())
            return ctx.Fail(std::string("expected a list, found ") + JsonTypeName(j));
        out.clear();
        // Clearing first gives every element a fresh default, with nothing left from the old list.
        // Sizing before reading also matters: Weak elements queue the address of their slot, which
        // a later push_back could move.
        out.resize(j.size());
        bool ok = true;
        std::string fieldName = ctx.field;
        for (size_t i = 0; i < j.size(); ++i)
        {
            // The index joins the path, so element 2 of "points" reports as "points[2]", and lists
            // within lists add one index each.
            ctx.field = fieldName + "[" + std::to_string(i) + "]";
            // The read stands before "&& ok" so that a bad element does not stop the later ones
            // from being read and reported.
            ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
        }
        ctx.field = fieldName;
        return ok;
    }
};

template <class T, size_t N> struct FieldCodec<std::array<T, N>>
{
    static bool Read(const Json& j, std::array<T, N>& out, LoadContext& ctx)
    {
        // The length must match exactly, because a fixed array has no way to show that some slots
        // were not given.
        if (!j.is_array() || j.size() != N)
            return ctx.Fail("expected a list of " + std::to_string(N) + " values");
        bool ok = true;
        for (size_t i = 0; i < N; ++i)
            ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
        return ok;
    }
};

// Asset references: {"asset": "Data/SoundList"}.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>>
{
    // A null clears the reference. If loading fails, `out` keeps its old value; if the asset loads
    // but has another type, `out` ends up null.
    static bool Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx)
    {
        if (j.is_null())
        {
            out.reset();
            return true;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
            return ctx.Fail("expected {\"asset\": \"path\"}");
        auto asset = detail::LoadAssetForField(j["asset"].get<std::string>(), ctx);
        // LoadAssetForField has already reported the reason, so a second message here would only
        // repeat it.
        if (!asset)
            return false;
        out = std::dynamic_pointer_cast<T>(asset);
        if (!out)
            return ctx.Fail("asset \"" + j["asset"].get<std::string>() + "\" is not of the expected type");
        return true;
    }
};

// Node and component references, resolved once the whole file is built.
template <class T> struct FieldCodec<Weak<T>>
{
    // Success here means the reference was well formed and queued, not that the node exists. The
    // lookup waits because a path may name a node that is built later in the same file. A missing
    // node or component is reported when the fixup runs.
    static bool Read(const Json& j, Weak<T>& out, LoadContext& ctx)
    {
        if (j.is_null())
        {
            out.Reset();
            return true;
        }
        if (!j.is_object() || !j.contains("node") || !j["node"].is_string())
            return ctx.Fail("expected {\"node\": \"path\"}");
        // Both parts are needed: a list to hold the deferred work and a function to resolve paths.
        // A context without them cannot hold node references.
        if (!ctx.fixups || !ctx.resolveNode)
            return ctx.Fail("node references are not allowed here");
        std::string path = j["node"].get<std::string>();
        std::string componentName =
            j.contains("component") && j["component"].is_string() ? j["component"].get<std::string>() : std::string();
        // The context is copied because ctx.field keeps changing as reading goes on. The copy lets
        // a late error still name this field.
        LoadContext where = ctx;
        // The fixup writes through this raw pointer, so the object that holds `out` must neither
        // move nor be destroyed before the fixups run.
        Weak<T>* target = &out;
        ctx.fixups->push_back([where, path, componentName, target]() {
            Node* node = where.resolveNode(path);
            if (!node)
                return where.Fail("no node at \"" + path + "\"");
            if constexpr (std::is_same_v<T, Node>)
            {
                *target = Weak<Node>(node);
                return true;
            }
            else
            {
                T* found = nullptr;
                // An unknown name gives null, and so does a component that is not a T, so both
                // cases end in the same error below. Without a name, the node's own lookup by type
                // decides.
                if (!componentName.empty())
                    found = dynamic_cast<T*>(detail::FindComponentByTypeName(*node, componentName));
                else
                    found = node->template GetComponent<T>();
                if (!found)
                    return where.Fail("node \"" + path + "\" has no component " +
                                      (componentName.empty() ? std::string("of the expected type") : componentName));
                *target = Weak<T>(found);
                return true;
            }
        });
        return true;
    }
};
} // namespace platform
