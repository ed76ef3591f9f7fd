/*
 * Parses save data into a JSON document through nlohmann's event interface and writes it back as
 * compact text. Parse feeds the events to a Builder, which places each value in the tree as it
 * arrives, converts numbers by the store's rules and stops at the depth limit. Returning false
 * from an event ends the parse, and Parse then returns no value.
 */
#include "SaveJson.h"

#include "platform/math/FloatChars.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace VXCore::SaveData
{
namespace
{
using Json = nlohmann::json;

// Reads the number's own text as a float, because rounding first to double and then to float can
// give a different neighbour. For 1e39, which no float can hold, the already parsed double is
// kept.
Json FloatNumber(double parsedAsDouble, const std::string& text)
{
    float value = 0.0f;
    const auto [end, status] = platform::FloatChars::FromChars(text.data(), text.data() + text.size(), value);
    if (status == std::errc() && end == text.data() + text.size())
    {
        return static_cast<double>(value);
    }
    return parsedAsDouble;
}

// Builds the document from parser events, applying the number rules and the depth limit.
class Builder
{
  public:
    explicit Builder(std::string& error) : m_error(error)
    {
    }

    bool null()
    {
        return Put(nullptr);
    }
    bool boolean(bool value)
    {
        return Put(value);
    }
    bool number_integer(Json::number_integer_t value)
    {
        return Put(value);
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        // The parser reports non-negative integers here. Those that fit are stored as signed, so
        // that 5 and -5 end up as the same kind of number.
        if (value <= static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
        {
            return Put(static_cast<std::int64_t>(value));
        }
        // Beyond the signed 64-bit range the number becomes floating point with float precision:
        // 18446744073709551615 turns into 18446744073709551616.
        return Put(static_cast<double>(static_cast<float>(value)));
    }
    bool number_float(Json::number_float_t value, const std::string& text)
    {
        return Put(FloatNumber(value, text));
    }
    bool string(std::string& value)
    {
        return Put(std::move(value));
    }
    bool binary(Json::binary_t&)
    {
        return false;
    }
    bool start_object(std::size_t)
    {
        return Open(Json::object());
    }
    // The name is held until its value arrives. A nested object may overwrite it, because the slot
    // for the outer name has been created by then.
    bool key(std::string& name)
    {
        m_key = std::move(name);
        return true;
    }
    bool end_object()
    {
        return Close();
    }
    bool start_array(std::size_t)
    {
        return Open(Json::array());
    }
    bool end_array()
    {
        return Close();
    }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& failure)
    {
        m_error = "invalid JSON at byte " + std::to_string(position) + " (" + failure.what() + ")";
        return false;
    }

    // Moves the document out, so it is to be called once, after a successful parse.
    Json TakeRoot()
    {
        return std::move(m_root);
    }

  private:
    bool Put(Json value)
    {
        Insert(std::move(value));
        return true;
    }

    // Places the value in the innermost open container, or as the root when none is open, and
    // returns its address for Open to remember.
    Json* Insert(Json value)
    {
        if (m_open.empty())
        {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array())
        {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated name finds the existing slot, so the last value wins.
        Json& slot = parent[m_key];
        slot = std::move(value);
        return &slot;
    }

    bool Open(Json container)
    {
        // Counts the containers already open: the 64th level is accepted and the 65th is refused.
        if (m_open.size() >= SaveJson::MAX_DEPTH)
        {
            m_error = "JSON nested deeper than " + std::to_string(SaveJson::MAX_DEPTH) + " levels";
            return false;
        }
        m_open.push_back(Insert(std::move(container)));
        return true;
    }

    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    std::string& m_error;
    Json m_root;
    // Path of open containers from the root inward. The pointers stay valid because new elements
    // go only into the innermost one, so no array grows while a child of it is open.
    std::vector<Json*> m_open;
    std::string m_key;
};
} // namespace

std::optional<nlohmann::json> SaveJson::Parse(std::string_view text, std::string& error)
{
    std::string builderError;
    Builder builder(builderError);
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
    {
        // The general text covers a stop for which the Builder set no message.
        error = builderError.empty() ? "invalid JSON" : builderError;
        return std::nullopt;
    }
    return builder.TakeRoot();
}

float SaveJson::ToFloat(double value)
{
    // Converting a double outside the float range is undefined, so both ends are tested first.
    // 1e39 gives infinity, while NaN fails both tests and stays NaN.
    constexpr double LARGEST = std::numeric_limits<float>::max();
    if (value > LARGEST)
    {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -LARGEST)
    {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::string SaveJson::Dump(const nlohmann::json& value)
{
    // The library's default handler throws on invalid UTF-8; with replace, one bad string cannot
    // abort the whole write.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace VXCore::SaveData
