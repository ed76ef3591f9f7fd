/*
 * Turns vectors and maps into JSON text and back, so that a whole collection can be kept as one
 * string. Encoding converts each element with ElementToJson and dumps the document; decoding
 * parses the text, checks its shape and then converts each element with ElementFromJson. Decoding
 * is all or nothing: one unsuitable element empties the output and gives false. The template types
 * are fixed by the caller, and the text carries no record of them.
 */
#pragma once

#include "SaveJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace VXCore::SaveData
{
// Lists and dictionaries travel as text: {"savedList": [...]} and {"key": [...], "value": [...]}.
class SaveCollections
{
  public:
    template <typename T> static std::string EncodeList(const std::vector<T>& list)
    {
        nlohmann::json document = nlohmann::json::object();
        // The array is created before the loop so that an empty list is written as
        // {"savedList":[]}. Without it the member would be missing and DecodeList would refuse the
        // text.
        document["savedList"] = nlohmann::json::array();
        for (const T& element : list)
        {
            document["savedList"].push_back(ElementToJson(element));
        }
        return SaveJson::Dump(document);
    }

    // False when `text` is not such a list or an element is not a T.
    template <typename T> static bool DecodeList(std::string_view text, std::vector<T>& list)
    {
        // Cleared before any check, so that every failure path leaves the caller with an empty
        // list and not its old contents.
        list.clear();
        const std::optional<nlohmann::json> document = ParseObject(text);
        if (!document)
        {
            return false;
        }
        const auto elements = document->find("savedList");
        if (elements == document->end() || !elements->is_array())
        {
            return false;
        }
        for (const nlohmann::json& element : *elements)
        {
            std::optional<T> value = ElementFromJson<T>(element);
            if (!value)
            {
                // Drops the elements already converted: ["a", 1] read as strings fails at the 1
                // and must not leave "a" behind.
                list.clear();
                return false;
            }
            list.push_back(std::move(*value));
        }
        return true;
    }

    // Keys and values go into two parallel arrays, paired by index and in the map's key order. A
    // map of a to 1 and b to 2 gives {"key":["a","b"],"value":[1,2]}.
    template <typename K, typename V> static std::string EncodeDictionary(const std::map<K, V>& dictionary)
    {
        nlohmann::json keys = nlohmann::json::array();
        nlohmann::json values = nlohmann::json::array();
        for (const auto& [key, value] : dictionary)
        {
            keys.push_back(ElementToJson(key));
            values.push_back(ElementToJson(value));
        }
        nlohmann::json document = nlohmann::json::object();
        document["key"] = std::move(keys);
        document["value"] = std::move(values);
        return SaveJson::Dump(document);
    }

    // False when `text` is not such a dictionary, the two arrays differ in length or an element has the wrong type.
    template <typename K, typename V> static bool DecodeDictionary(std::string_view text, std::map<K, V>& dictionary)
    {
        dictionary.clear();
        const std::optional<nlohmann::json> document = ParseObject(text);
        if (!document)
        {
            return false;
        }
        const auto keys = document->find("key");
        const auto values = document->find("value");
        // The equal-length check is what allows the loop to index both arrays with the same i;
        // indexing a const JSON array past its end is undefined.
        if (keys == document->end() || values == document->end() || !keys->is_array() || !values->is_array() ||
            keys->size() != values->size())
        {
            return false;
        }
        for (std::size_t i = 0; i < keys->size(); ++i)
        {
            std::optional<K> key = ElementFromJson<K>((*keys)[i]);
            std::optional<V> value = ElementFromJson<V>((*values)[i]);
            if (!key || !value)
            {
                dictionary.clear();
                return false;
            }
            // A repeated key does not fail the decode; the later pair wins. Keys [1,1] with values
            // [5,6] give a map of 1 to 6.
            dictionary.insert_or_assign(std::move(*key), std::move(*value));
        }
        return true;
    }

  private:
    // Shared first step of both decoders. The parser's error text is dropped, because the decoders
    // report only success or failure.
    static std::optional<nlohmann::json> ParseObject(std::string_view text)
    {
        std::string error;
        std::optional<nlohmann::json> document = SaveJson::Parse(text, error);
        if (!document || !document->is_object())
        {
            return std::nullopt;
        }
        return document;
    }

    // Floating-point elements are widened to double, so 0.1f is written as 0.10000000149011612.
    // Parse reads that text back as a float, which gives 0.1f again.
    template <typename T> static nlohmann::json ElementToJson(const T& element)
    {
        if constexpr (std::is_floating_point_v<T>)
        {
            return static_cast<double>(element);
        }
        else
        {
            return element;
        }
    }

    // Checked conversions: data read from disk must never make an out-of-range cast.
    template <typename T> static std::optional<T> ElementFromJson(const nlohmann::json& element)
    {
        // Tested before the integral case because bool is an integral type too. Only JSON true or
        // false is accepted here, so 1 is refused.
        if constexpr (std::is_same_v<T, bool>)
        {
            return element.is_boolean() ? std::optional<T>(element.get<bool>()) : std::nullopt;
        }
        else if constexpr (std::is_integral_v<T>)
        {
            // Refuses numbers held as floating point even when they are whole, so 3.0 is not
            // accepted for an integer type.
            if (!element.is_number_integer())
            {
                return std::nullopt;
            }
            if (element.is_number_unsigned())
            {
                const auto value = element.get<std::uint64_t>();
                // Unsigned values are compared as unsigned, with no lower bound to check. For a
                // 32-bit signed T, 2147483647 passes and 2147483648 is refused.
                if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                {
                    return std::nullopt;
                }
                return static_cast<T>(value);
            }
            const auto value = element.get<std::int64_t>();
            // These compare by mathematical value whatever the signedness. With an ordinary
            // comparison against an unsigned 64-bit limit, -1 would turn into 18446744073709551615
            // and pass as non-negative.
            if (std::cmp_less(value, std::numeric_limits<T>::min()) ||
                std::cmp_greater(value, std::numeric_limits<T>::max()))
            {
                return std::nullopt;
            }
            return static_cast<T>(value);
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            // Integers are accepted as well, so an element written as 3 can be read as 3.0.
            if (!element.is_number())
            {
                return std::nullopt;
            }
            if constexpr (std::is_same_v<T, float>)
            {
                // A double beyond the float range becomes an infinity here and does not fail the
                // decode.
                return SaveJson::ToFloat(element.get<double>());
            }
            else
            {
                return static_cast<T>(element.get<double>());
            }
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            return element.is_string() ? std::optional<T>(element.get<std::string>()) : std::nullopt;
        }
        else
        {
            // Other types rely on nlohmann's own conversion, which reports a mismatch by throwing.
            // The exception is turned into an empty result so that the decoders need only one
            // failure path.
            try
            {
                return element.get<T>();
            }
            catch (const nlohmann::json::exception&)
            {
                return std::nullopt;
            }
        }
    }
};
} // namespace VXCore::SaveData
