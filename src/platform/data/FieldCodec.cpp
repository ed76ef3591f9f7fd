/*
 * Holds the non-template half of the field codecs: vectors, colours, curves and layer masks, plus
 * the range checks, asset lookups and record walk that the header's templates call. Readers return
 * false after reporting through LoadContext, whose field string names the place in the data.
 * Numbers are checked against the target's range before they are converted, so a bad value becomes
 * an error and not a different number.
 */
#include "FieldCodec.h"

#include "ComponentRegistry.h"
#include "HexDigit.h"
#include "ProjectSettings.h"
#include "Resources.h"

#include <algorithm>

#include <climits>
#include <cmath>
#include <limits>

namespace platform
{
// `out` needs room for maxCount floats. Entries past the list's length are left untouched, so a
// caller that allows short lists must preset them. On failure the leading entries may already be
// overwritten.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what)
{
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return ctx.Fail(std::string("expected ") + what + ", found " + JsonTypeName(j));
    for (size_t i = 0; i < j.size(); ++i)
    {
        if (!j[i].is_number())
            return ctx.Fail(std::string("expected ") + what + " of numbers");
        if (!detail::ReadFiniteFloat(j[i], out[i], ctx))
            return false;
    }
    return true;
}

bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, LoadContext& ctx)
{
    Vector3 euler(0.0f);
    // The three floats are written through &euler.x, which relies on x, y and z lying next to each
    // other.
    if (!ReadFloats(j, &euler.x, 3, 3, ctx, "Euler angles [x, y, z]"))
        return false;
    // Far past a few turns an angle in degrees keeps no precision and means nothing a designer meant.
    constexpr float MAX_EULER_DEGREES = 1e5f;
    for (int i = 0; i < 3; ++i)
        if (std::abs(euler[i]) > MAX_EULER_DEGREES)
            return ctx.Fail("Euler angles must lie from -100000 to 100000 degrees, found " + j.dump());
    out = math::Euler(euler);
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx)
{
    if (j.is_string())
    {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        float parts[4] = {1, 1, 1, 1};
        // Each step turns two digits into one channel. "#FF8000" gives 255, 128 and 0 at i = 0, 2
        // and 4, so about 1.0, 0.502 and 0.0. Without the last pair parts[3] keeps its preset 1,
        // which is opaque.
        for (size_t i = 0; i + 1 < s.size(); i += 2)
        {
            int hi = HexDigit(s[i + 1]);
            int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                return ctx.Fail("bad hexadecimal digit in colour \"" + s + "\"");
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    // A list of three leaves alpha at 1. Numbers in a list are taken as they are, neither divided
    // by 255 nor clamped.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx, "a colour [r, g, b, a]"))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx)
{
    if (j.is_string())
    {
        if (!AnimationCurve::FromPreset(j.get<std::string>(), out))
            return ctx.Fail("unknown curve preset \"" + j.get<std::string>() + "\"");
        return true;
    }
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
        return ctx.Fail("expected a curve preset name or {\"keys\": [[time, value, inTangent, outTangent], ...]}");
    std::vector<Keyframe> keys;
    for (const auto& k : j["keys"])
    {
        // Tangents left out of a key stay 0, so [0.5, 2] reads as time 0.5, value 2 and two flat
        // tangents.
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(k, v, 2, 4, ctx, "a key [time, value, inTangent, outTangent]"))
            return false;
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    // The curve is replaced only once every key has been read, so a bad key leaves `out` as it
    // was.
    out = AnimationCurve(std::move(keys));
    return true;
}

// Takes raw bits as a number, a single name, or a list of names whose bits are combined.
bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx)
{
    if (j.is_number_integer())
    {
        // The range spans both int and unsigned, so -1 and 4294967295 are both accepted and give
        // the same mask with all 32 bits set.
        if (!detail::CheckWholeNumber(j, std::numeric_limits<int>::min(), std::numeric_limits<unsigned>::max(), ctx))
            return false;
        // A mask is 32 bits; written as a number above the int range it is the same bits.
        out.value = j.is_number_unsigned() ? static_cast<int>(j.get<unsigned>()) : j.get<int>();
        return true;
    }
    if (j.is_string())
    {
        std::string s = j.get<std::string>();
        if (s == "Everything")
            out.value = LayerMask::EVERYTHING;
        else if (s == "Nothing")
            out.value = 0;
        else
        {
            int layer = LayerMask::NameToLayer(s);
            if (layer < 0)
                return ctx.Fail("unknown layer \"" + s + "\"");
            // The layer's index becomes its bit: layer 3 gives 1 << 3, which is 8.
            out.value = 1 << layer;
        }
        return true;
    }
    if (!j.is_array())
        return ctx.Fail("expected a list of layer names");
    // An empty list therefore means no layers. Inside a list "Everything" and "Nothing" get no
    // special treatment and are looked up like other layer names.
    out.value = 0;
    for (const auto& name : j)
    {
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0)
            return ctx.Fail("unknown layer " + name.dump());
        out.value |= 1 << layer;
    }
    return true;
}

namespace detail
{
// Passes the loader's own error text on to the load report, so a caller that gets null must not
// report it again.
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, const LoadContext& ctx)
{
    std::string error;
    auto asset = Resources::LoadAsset(path, &error);
    if (!asset)
        ctx.Fail(error);
    return asset;
}

// Only asks whether the template exists and does not load it, so a wrong path shows up while the
// referring file is read.
bool TemplateExistsForField(const std::string& path, const LoadContext& ctx)
{
    if (!Resources::TemplateExists(path))
        return ctx.Fail("no template at \"" + path + "\"");
    return true;
}

// Returns the first match in the node's component order, or null when the type name is
// unregistered or no usable component matches. Components that are dying do not count, so a
// replacement added after one can be found.
Component* FindComponentByTypeName(const Node& node, const std::string& typeName)
{
    const RegisteredType* type = ComponentRegistry::Instance().FindComponent(typeName);
    if (!type)
        return nullptr;
    for (size_t i = 0; i < node.ComponentCount(); ++i)
    {
        Component* c = node.ComponentAt(i);
        if (type->isInstance(*c) && !c->IsMarkedForDestroy() && c->IsAlive())
            return c;
    }
    return nullptr;
}

// For numbers stored as unsigned only maxValue is compared, so minValue has to be zero or less. A
// value written as 1.0 is refused too, because JSON stores it as a float.
bool CheckWholeNumber(const Json& j, long long minValue, unsigned long long maxValue, LoadContext& ctx)
{
    if (!j.is_number_integer())
        return ctx.Fail(std::string("expected a whole number, found ") + JsonTypeName(j));
    // A number the field cannot hold would silently wrap into a different value.
    const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= maxValue
                                             : j.get<long long>() >= minValue &&
                                                   (j.get<long long>() < 0 ||
                                                    static_cast<unsigned long long>(j.get<long long>()) <= maxValue);
    if (!fits)
        return ctx.Fail("the number " + j.dump() + " is out of range for this field");
    return true;
}

bool ReadFiniteFloat(const Json& j, float& out, LoadContext& ctx)
{
    if (!j.is_number())
        return ctx.Fail(std::string("expected a number, found ") + JsonTypeName(j));
    // The comparison is made in double because converting a value such as 1e39 to float is
    // undefined. A value too small for a float is still accepted and rounds towards zero.
    const double value = j.get<double>();
    // Beyond the float range the value would become an infinity and spread through the simulation.
    if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return ctx.Fail("the number " + j.dump() + " is out of range for this field");
    out = static_cast<float>(value);
    return true;
}

bool CheckEnumNumber(const Json& j, const std::vector<std::pair<std::string, long long>>& values, LoadContext& ctx)
{
    if (!j.is_number_integer())
        return ctx.Fail(std::string("expected an enumeration name, found ") + JsonTypeName(j));
    // Numbers above LLONG_MAX are kept out of the search below, where reading them as long long
    // could turn them negative and match a negative enumeration value.
    const bool inRange =
        !(j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX));
    if (inRange &&
        std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.second == j.get<long long>(); }))
        return true;
    auto named = [](const std::pair<std::string, long long>& v) {
        return v.first + " (" + std::to_string(v.second) + ")";
    };
    // Values that rise by one in entry order are shown as a range: 0, 1, 2 gives "A (0) to C (2)",
    // while 0, 1, 4 is listed in full.
    bool contiguous = !values.empty();
    for (size_t i = 1; i < values.size(); ++i)
        contiguous = contiguous && values[i].second == values[i - 1].second + 1;
    std::string allowed;
    if (contiguous && values.size() > 2)
        allowed = named(values.front()) + " to " + named(values.back());
    else
        for (const auto& v : values)
            allowed += (allowed.empty() ? "" : ", ") + named(v);
    return ctx.Fail("the number " + j.dump() + " is not one of " + allowed);
}

// Walks the keys of the JSON object and not the field list, so fields missing from the data keep
// the values they already have. A key without a matching field is an error, and reading goes on
// after a failure to report the rest. `self` must be the type the fields were built for.
bool ReadRecordFields(void* self, const std::vector<FieldInfo>& fields, const Json& value, LoadContext& ctx)
{
    if (!value.is_object())
        return ctx.Fail(std::string("expected an object, found ") + JsonTypeName(value));
    bool ok = true;
    std::string outer = ctx.field;
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        // Nested records extend the path: key "size" inside "shape" reports as "shape.size", while
        // at the top level the key stands alone.
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        const FieldInfo* field = nullptr;
        for (const auto& f : fields)
            if (f.name == it.key())
                field = &f;
        if (!field)
            ok = ctx.Fail("unknown field") && ok;
        else
            ok = field->read(self, it.value(), ctx) && ok;
    }
    // The caller goes on using the same context, so its field name must be restored even after
    // errors.
    ctx.field = outer;
    return ok;
}
} // namespace detail
} // namespace platform
