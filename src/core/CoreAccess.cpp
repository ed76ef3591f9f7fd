/*
 * Reads and writes typed save values in the bucket that a key belongs to, checking the stored JSON
 * type on each read. Locate turns a bucket key and a sub key into a Slot, from which the getters
 * choose their result; the setters go through Write. GetInt, GetBool, GetFloat and GetString turn
 * to the preference store when the bucket has no value, while GetLong and ReadText do not. Without
 * a manager or a matching bucket, getters return the default and writes are dropped.
 */
#include "CoreAccess.h"

#include "core/save/BucketBase.h"
#include "core/save/SaveDataManager.h"
#include "core/save/SaveJson.h"
#include "platform/app/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>

namespace VXCore
{
namespace
{
using Json = nlohmann::json;

// Accepts whole numbers within 32 bits only: 2147483647 is returned, while 2147483648 and the
// float 5.0 give nothing.
std::optional<std::int32_t> AsInt32(const Json& value)
{
    if (!value.is_number_integer())
    {
        return std::nullopt;
    }
    // Unsigned numbers are compared in their own type. Read as signed, 18446744073709551615 would
    // become -1 and pass the range test below.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::optional<std::int32_t>(static_cast<std::int32_t>(number))
                   : std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

// The whole text has to be one number. from_chars skips no leading spaces and stops at the first
// character that does not fit, so "12a" leaves end short of last and is refused; a number beyond
// 64 bits is refused through status.
std::optional<std::int64_t> ParseLong(const std::string& text)
{
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, status] = std::from_chars(first, last, value);
    if (status != std::errc() || end != last || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

// Tells the integer sizes apart, so the message for 3000000000 read as an int shows that size is
// the trouble; the JSON library calls them all "number".
const char* TypeName(const Json& value)
{
    if (value.is_number_integer())
    {
        return AsInt32(value) ? "int" : "64-bit integer";
    }
    if (value.is_number_float())
    {
        return "float";
    }
    return value.type_name();
}
} // namespace

CoreAccess::CoreAccess(SaveData::SaveDataManager* saveDataManager) : m_saveDataManager(saveDataManager)
{
}

// The bucket is chosen by bucketKey alone, while the value lies under both keys joined without a
// separator: "Level" and "3" give "Level3". A Slot with a bucket but no value means that nothing
// is stored yet; one without a bucket means that there is nowhere to store it.
CoreAccess::Slot CoreAccess::Locate(std::string_view bucketKey, std::string_view subKey) const
{
    Slot slot;
    if (!m_saveDataManager)
    {
        return slot;
    }
    slot.bucket = m_saveDataManager->GetBucketForKey(bucketKey);
    if (!slot.bucket)
    {
        return slot;
    }
    slot.fullKey = bucketKey;
    slot.fullKey += subKey;
    slot.value = slot.bucket->FindValue(slot.fullKey);
    return slot;
}

void CoreAccess::Write(std::string_view bucketKey, std::string_view subKey, Json value)
{
    const Slot slot = Locate(bucketKey, subKey);
    if (slot.bucket)
    {
        slot.bucket->SetValue(slot.fullKey, std::move(value));
    }
}

// Call it only for a Slot that has a value, because the value is dereferenced for its type.
void CoreAccess::ReportWrongType(const Slot& slot, const char* wanted)
{
    platform::Log::Error("Save value \"" + slot.fullKey + "\" holds a " + TypeName(*slot.value) + ", not a " + wanted +
                         "; the default is used");
}

// Joins the two keys as Locate does, so the message names the key as it is stored.
void CoreAccess::ReportUnreadable(std::string_view bucketKey, std::string_view subKey, const char* what)
{
    platform::Log::Error("Save value \"" + std::string(bucketKey) + std::string(subKey) + "\" is not a readable " +
                         what + "; it reads as empty");
}

// A stored value of the wrong type gives the default and does not reach the preference store. That
// store is asked with bucketKey alone, so all sub keys without a value of their own share one
// older setting.
std::int32_t CoreAccess::GetInt(std::string_view bucketKey, std::int32_t defaultValue, std::string_view subKey) const
{
    const Slot slot = Locate(bucketKey, subKey);
    if (!slot.bucket)
    {
        return defaultValue;
    }
    if (slot.value)
    {
        if (const auto value = AsInt32(*slot.value))
        {
            return *value;
        }
        ReportWrongType(slot, "int");
        return defaultValue;
    }
    return m_saveDataManager->GetPreferences().TryGetInt(bucketKey).value_or(defaultValue);
}

void CoreAccess::SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey)
{
    Write(bucketKey, subKey, value);
}

bool CoreAccess::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey) const
{
    const Slot slot = Locate(bucketKey, subKey);
    if (!slot.bucket)
    {
        return defaultValue;
    }
    if (slot.value)
    {
        if (slot.value->is_number_integer())
        {
            // Only 1 is true. A stored 2 is false, and so is a number outside 32 bits, since an
            // empty optional does not equal 1.
            return AsInt32(*slot.value) == 1;
        }
        if (slot.value->is_boolean())
        {
            return slot.value->get<bool>();
        }
        ReportWrongType(slot, "bool");
        return defaultValue;
    }
    if (const auto legacy = m_saveDataManager->GetPreferences().TryGetInt(bucketKey))
    {
        return *legacy == 1;
    }
    return defaultValue;
}

void CoreAccess::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    // Stored as a number, which GetBool reads by the same rule as the older preference.
    Write(bucketKey, subKey, value ? 1 : 0);
}

float CoreAccess::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey) const
{
    const Slot slot = Locate(bucketKey, subKey);
    if (!slot.bucket)
    {
        return defaultValue;
    }
    if (slot.value)
    {
        // Whole numbers are accepted too, so a stored 2 reads as 2.0.
        if (slot.value->is_number())
        {
            return SaveData::SaveJson::ToFloat(slot.value->get<double>());
        }
        ReportWrongType(slot, "float");
        return defaultValue;
    }
    return m_saveDataManager->GetPreferences().TryGetFloat(bucketKey).value_or(defaultValue);
}

// JSON has no NaN or infinities: written, they would come back as null and the value would be lost.
void CoreAccess::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (!std::isfinite(value))
    {
        platform::Log::Error("Save value \"" + std::string(bucketKey) + std::string(subKey) +
                             "\" cannot store a float that is not finite; the write is ignored");
        return;
    }
    // Every finite float fits a double exactly, so nothing is rounded here.
    Write(bucketKey, subKey, static_cast<double>(value));
}

std::int64_t CoreAccess::GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey) const
{
    const Slot slot = Locate(bucketKey, subKey);
    // A missing value gives the default at once, with no look at the preferences and no message.
    if (!slot.bucket || !slot.value)
    {
        return defaultValue;
    }
    if (slot.value->is_string())
    {
        if (const auto value = ParseLong(slot.value->get_ref<const std::string&>()))
        {
            return *value;
        }
        platform::Log::Error("Save value \"" + slot.fullKey +
                             "\" is not the decimal text of a 64-bit integer; the default is used");
        return defaultValue;
    }
    // A whole number stored directly (by older or server data) is accepted too; within the 64-bit range the
    // reading loses nothing.
    if (slot.value->is_number_integer() && !slot.value->is_number_unsigned())
    {
        return slot.value->get<std::int64_t>();
    }
    ReportWrongType(slot, "long");
    return defaultValue;
}

void CoreAccess::SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey)
{
    // Decimal text keeps every digit, where a JSON reader that holds numbers as doubles would
    // round 9007199254740993.
    Write(bucketKey, subKey, std::to_string(value));
}

// The result is a string of its own, so it does not depend on the buffer behind defaultValue.
std::string CoreAccess::GetString(std::string_view bucketKey, std::string_view defaultValue,
                                  std::string_view subKey) const
{
    const Slot slot = Locate(bucketKey, subKey);
    if (!slot.bucket)
    {
        return std::string(defaultValue);
    }
    if (slot.value)
    {
        if (slot.value->is_string())
        {
            return slot.value->get<std::string>();
        }
        ReportWrongType(slot, "string");
        return std::string(defaultValue);
    }
    std::optional<std::string> legacy = m_saveDataManager->GetPreferences().TryGetString(bucketKey);
    return legacy ? std::move(*legacy) : std::string(defaultValue);
}

void CoreAccess::SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey)
{
    Write(bucketKey, subKey, std::string(value));
}

// The empty optional lets a caller tell a missing value from a stored empty text. A value of
// another type also gives it, but is logged first.
std::optional<std::string> CoreAccess::ReadText(std::string_view bucketKey, std::string_view subKey) const
{
    const Slot slot = Locate(bucketKey, subKey);
    if (!slot.value)
    {
        return std::nullopt;
    }
    if (!slot.value->is_string())
    {
        ReportWrongType(slot, "string");
        return std::nullopt;
    }
    return slot.value->get<std::string>();
}

void CoreAccess::WriteText(std::string_view bucketKey, std::string text, std::string_view subKey)
{
    Write(bucketKey, subKey, std::move(text));
}

std::int32_t CoreAccess::IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey, std::int32_t increment)
{
    // A missing value counts as 0 unless GetInt finds an older preference. Adding in 64 bits
    // avoids overflow, and the clamp then holds the result at the limit: 2147483647 plus 1 stays
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(bucketKey, 0, subKey)) + increment;
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    SetInt(bucketKey, clamped, subKey);
    // This is the value handed to SetInt, returned even when there was no bucket to store it.
    return clamped;
}

// After a delete, a getter that uses the preferences can return the older setting instead of its
// default.
void CoreAccess::DeleteKey(std::string_view bucketKey, std::string_view subKey)
{
    const Slot slot = Locate(bucketKey, subKey);
    if (slot.bucket)
    {
        slot.bucket->DeleteKey(slot.fullKey);
    }
}

// Takes no key and asks the manager to save all its buckets; without a manager it does nothing.
void CoreAccess::SaveBucketData()
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SaveAllBuckets();
    }
}
} // namespace VXCore
