#pragma once

#include "FieldCodec.h"

#include "platform/scene/Component.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform
{
// A designer-callable method: no argument, or one bool, int, float or string.
struct MethodInfo
{
    std::string name;
    bool takesArgument = false;
    std::function<void(Component& self, const Json& argument)> call;
    // For a method with an argument: whether a data file's argument suits it (none gives the default).
    std::function<bool(const Json& argument, LoadContext& ctx)> checkArgument;
};

// What data files may say about one registered type (a component or a data asset).
struct RegisteredType
{
    std::string name;
    std::type_index type = typeid(void);
    std::function<Object*()> create;
    std::function<void*(Object&)> self;
    std::function<bool(const Object&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::type_index> bases;
};

class ComponentRegistry
{
  public:
    static ComponentRegistry& Instance();

    void AddComponent(RegisteredType type);
    void AddAsset(RegisteredType type);
    const RegisteredType* FindComponent(const std::string& name) const;
    const RegisteredType* FindAsset(const std::string& name) const;
    const RegisteredType* FindByType(std::type_index type) const;
    // Searches the type and the bases it declared.
    const FieldInfo* FindField(const RegisteredType& type, const std::string& field) const;
    const MethodInfo* FindMethod(const RegisteredType& type, const std::string& method) const;
    // The registered name of the component's most derived registered type ("" if none).
    const std::string& NameOf(const Component& component) const;
    std::vector<std::string> ComponentNames() const;

  private:
    std::map<std::string, RegisteredType> m_components;
    std::map<std::string, RegisteredType> m_assets;
    std::map<std::type_index, const RegisteredType*> m_byType;
};

namespace registration
{
template <class C, class M> struct FieldSpec
{
    const char* name;
    M C::*member;
};
template <class C, class F> struct MethodSpec
{
    const char* name;
    F C::*method;
};
template <class B> struct InheritSpec
{
};

template <class C, class M> FieldSpec<C, M> field(const char* name, M C::*member)
{
    return {name, member};
}

// Where a designer number (every component of a vector) must lie, or the file fails to load.
struct Bounds
{
    double least = -std::numeric_limits<double>::max();
    bool strict = false; // above `least` rather than at least
    double most = std::numeric_limits<double>::max();
};
inline Bounds AtLeast(double least)
{
    return {least, false, std::numeric_limits<double>::max()};
}
inline Bounds Above(double least)
{
    return {least, true, std::numeric_limits<double>::max()};
}
inline Bounds Between(double least, double most)
{
    return {least, false, most};
}

// The largest size or distance a designer may write, in world units: far beyond any level, and small enough that
// physics keeps its precision.
constexpr double MAX_DISTANCE = 1e5;
inline Bounds Size()
{
    return Between(0, MAX_DISTANCE);
}

template <class C, class M> struct BoundedFieldSpec
{
    FieldSpec<C, M> spec;
    Bounds bounds;
};
// A field whose value must lie within `bounds`: bounded(FIELD(m_radius), AtLeast(0)).
template <class C, class M> BoundedFieldSpec<C, M> bounded(FieldSpec<C, M> spec, Bounds bounds)
{
    return {spec, bounds};
}

// Fails naming the first of `count` values outside `bounds` ("must be above 0, found -1").
bool CheckBounds(const float* values, size_t count, const Bounds& bounds, LoadContext& ctx);
template <class C, class F> MethodSpec<C, F> method(const char* name, F C::*m)
{
    return {name, m};
}
// Also accept the fields and methods registered for the base type B.
template <class B> InheritSpec<B> inherits()
{
    return {};
}

template <class T, class C, class M> void AddSpec(RegisteredType& type, const FieldSpec<C, M>& spec)
{
    M C::*member = spec.member;
    type.fields.push_back({spec.name, [member](void* self, const Json& value, LoadContext& ctx) {
                               C& object = *static_cast<T*>(self);
                               return FieldCodec<M>::Read(value, object.*member, ctx);
                           }});
}

template <class T, class C, class M> void AddSpec(RegisteredType& type, const BoundedFieldSpec<C, M>& bounded)
{
    static_assert(std::is_same_v<M, float> || std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3>,
                  "bounds apply to float fields and vectors");
    M C::*member = bounded.spec.member;
    Bounds bounds = bounded.bounds;
    type.fields.push_back({bounded.spec.name, [member, bounds](void* self, const Json& value, LoadContext& ctx) {
                               C& object = *static_cast<T*>(self);
                               M read = object.*member;
                               if (!FieldCodec<M>::Read(value, read, ctx))
                                   return false;
                               const float* first = reinterpret_cast<const float*>(&read);
                               if (!CheckBounds(first, sizeof(M) / sizeof(float), bounds, ctx))
                                   return false;
                               object.*member = read;
                               return true;
                           }});
}

// By value, so a method taking `const std::string&` binds to a string that lives through the call.
template <class A> std::remove_cvref_t<A> ArgumentFromJson(const Json& j)
{
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>)
        return j.is_boolean() ? j.get<bool>() : false;
    else if constexpr (std::is_arithmetic_v<Plain>)
        return j.is_number() ? static_cast<Plain>(j.get<double>()) : Plain{};
    else if constexpr (std::is_same_v<Plain, std::string>)
        return j.is_string() ? j.get<std::string>() : std::string();
    else
        static_assert(sizeof(A) == 0, "unsupported designer-callable argument");
}

template <class A> bool CheckArgument(const Json& j, LoadContext& ctx)
{
    using Plain = std::remove_cvref_t<A>;
    if (j.is_null())
        return true;
    if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, std::string>)
    {
        Plain value{};
        return FieldCodec<Plain>::Read(j, value, ctx);
    }
    else if constexpr (std::is_integral_v<Plain>)
        return detail::CheckWholeNumber(j, static_cast<long long>(std::numeric_limits<Plain>::min()),
                                        static_cast<unsigned long long>(std::numeric_limits<Plain>::max()), ctx);
    else
    {
        float value = 0.0f;
        return detail::ReadFiniteFloat(j, value, ctx);
    }
}

template <class T, class C> void AddMethod(RegisteredType& type, const char* name, void (C::*m)())
{
    type.methods.push_back(
        {name, false, [m](Component& self, const Json&) { (static_cast<C&>(static_cast<T&>(self)).*m)(); }, {}});
}

template <class T, class C, class A> void AddMethod(RegisteredType& type, const char* name, void (C::*m)(A))
{
    type.methods.push_back({name, true,
                            [m](Component& self, const Json& argument) {
                                (static_cast<C&>(static_cast<T&>(self)).*m)(ArgumentFromJson<A>(argument));
                            },
                            &CheckArgument<A>});
}

template <class T, class C, class F> void AddSpec(RegisteredType& type, const MethodSpec<C, F>& spec)
{
    AddMethod<T, C>(type, spec.name, spec.method);
}

template <class T, class B> void AddSpec(RegisteredType& type, const InheritSpec<B>&)
{
    static_assert(std::is_base_of_v<B, T>);
    type.bases.push_back(typeid(B));
}

std::string ShortTypeName(const char* qualified);

// Adds T to the registry. Defined for each type by PLATFORM_COMPONENT or PLATFORM_ASSET; there is no general
// definition, so calling it for a type that has no registration fails to link.
template <class T> void RegisterType();

template <class T, class... Specs> void RegisterComponentType(const char* qualifiedName, const Specs&... specs)
{
    RegisteredType type;
    type.name = ShortTypeName(qualifiedName);
    type.type = typeid(T);
    if constexpr (!std::is_abstract_v<T>)
        type.create = []() -> Object* { return new T(); };
    type.self = [](Object& o) -> void* { return static_cast<T*>(&static_cast<Component&>(o)); };
    type.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    (AddSpec<T>(type, specs), ...);
    ComponentRegistry::Instance().AddComponent(std::move(type));
}

template <class T, class... Specs> void RegisterAssetType(const char* qualifiedName, const Specs&... specs)
{
    RegisteredType type;
    type.name = ShortTypeName(qualifiedName);
    type.type = typeid(T);
    type.create = []() -> Object* { return new T(); };
    type.self = [](Object& o) -> void* { return static_cast<T*>(&static_cast<Asset&>(o)); };
    type.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    (AddSpec<T>(type, specs), ...);
    ComponentRegistry::Instance().AddAsset(std::move(type));
}

template <class T, class... Specs> std::vector<FieldInfo> RecordFields(const Specs&... specs)
{
    RegisteredType type;
    (AddSpec<T>(type, specs), ...);
    return type.fields;
}
} // namespace registration
} // namespace platform

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)

// A designer field named in data files as in the code: FIELD(m_moveDistance) inside a registration below stands for
// field("m_moveDistance", &Self::m_moveDistance), Self being the type registered.
#define FIELD(member) field(#member, &Self::member)

// Registers a component type for data files, in its .cpp at global scope (or inside namespace platform), with the
// type named in full: PLATFORM_COMPONENT(VXGameplay::SimpleBank, FIELD(m_x), method("AddMoney", &Self::AddMoney)).
// It defines RegisterType<Type>(); the layer's list of types (PlatformTypes.cpp, CoreTypes.cpp, ...) calls it from
// the layer's Register...Types(), so a type missing from that list is never registered.
#define PLATFORM_COMPONENT(Type, ...)                                                                                  \
    template <> void ::platform::registration::RegisterType<Type>()                                                    \
    {                                                                                                                  \
        using namespace ::platform::registration;                                                                      \
        using Self [[maybe_unused]] = Type;                                                                            \
        RegisterComponentType<Type>(#Type __VA_OPT__(, ) __VA_ARGS__);                                                 \
    }

// Registers a data-asset type (derived from platform::Asset), in its .cpp, as PLATFORM_COMPONENT does.
#define PLATFORM_ASSET(Type, ...)                                                                                      \
    template <> void ::platform::registration::RegisterType<Type>()                                                    \
    {                                                                                                                  \
        using namespace ::platform::registration;                                                                      \
        using Self [[maybe_unused]] = Type;                                                                            \
        RegisterAssetType<Type>(#Type __VA_OPT__(, ) __VA_ARGS__);                                                     \
    }

// In a layer's list of types: X(Type) declares the registration PLATFORM_COMPONENT or PLATFORM_ASSET defines, and
// calls it.
#define PLATFORM_DECLARE_REGISTRATION(Type) template <> void ::platform::registration::RegisterType<Type>();
#define PLATFORM_CALL_REGISTRATION(Type) ::platform::registration::RegisterType<Type>();

// Fields of a plain record used inside components and assets; place it in the record's header, in its namespace.
#define PLATFORM_RECORD(Type, ...)                                                                                     \
    inline const std::vector<::platform::FieldInfo>& PlatformRecordFields(Type*)                                       \
    {                                                                                                                  \
        static const std::vector<::platform::FieldInfo> fields = [] {                                                  \
            using namespace ::platform::registration;                                                                  \
            using Self [[maybe_unused]] = Type;                                                                        \
            return ::platform::registration::RecordFields<Type>(__VA_ARGS__);                                          \
        }();                                                                                                           \
        return fields;                                                                                                 \
    }

// Names of an enumeration's values for data files; place it in the enum's header, in its namespace:
// PLATFORM_ENUM(ScreenID, {{"START_SCREEN", ScreenID::START_SCREEN}, ...})
#define PLATFORM_ENUM(Type, ...)                                                                                       \
    inline const std::vector<std::pair<std::string, Type>>& PlatformEnumEntries(Type*)                                 \
    {                                                                                                                  \
        static const std::vector<std::pair<std::string, Type>> entries = __VA_ARGS__;                                  \
        return entries;                                                                                                \
    }
