/*
 * Keeps typed settings in memory and stores them as one JSON file in the data directory. Open
 * loads that file through Parse; a file it cannot use is renamed out of the way, and if that fails
 * too, saving is blocked so the file is not overwritten. Setters and deletions change only the map
 * and raise m_unsaved. Changes reach the disk when Save serializes the whole map, replaces the
 * file through AtomicFile and commits through StorageSync.
 */
#include "PreferenceStore.h"

#include "AtomicFile.h"
#include "StorageSync.h"

#include "platform/app/Log.h"
#include "platform/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace platform
{
namespace
{
using Json = nlohmann::json;

// Serialize writes this name and Parse demands it, so changing it makes existing files unreadable
// to the store.
constexpr const char* FORMAT_NAME = "pinflow-prefs";
constexpr const char* NAN_TEXT = "nan";
constexpr const char* INFINITY_TEXT = "inf";
constexpr const char* NEGATIVE_INFINITY_TEXT = "-inf";

// JSON has no NaN or infinities, so those floats travel as text.
Json FloatToJson(float value)
{
    if (std::isnan(value))
    {
        return NAN_TEXT;
    }
    if (std::isinf(value))
    {
        return value > 0.0f ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;
    }
    // Widening to double is exact, so the number narrows back to the same float on load.
    return static_cast<double>(value);
}

// The inverse of FloatToJson. Any other text or JSON type gives none, which makes Parse reject the
// whole document.
std::optional<float> FloatFromJson(const Json& value)
{
    // Integers count as numbers too, so a float entry written as 3 loads as 3.0.
    if (value.is_number())
    {
        const double number = value.get<double>();
        constexpr double LARGEST = std::numeric_limits<float>::max();
        // Casting a double beyond the float range is undefined, so such a number becomes the
        // infinity of its sign: 1e39 gives inf and -1e39 gives -inf.
        if (std::abs(number) > LARGEST)
        {
            return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(number > 0 ? 1 : -1));
        }
        return static_cast<float>(number);
    }
    if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        if (text == NAN_TEXT)
        {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == INFINITY_TEXT)
        {
            return std::numeric_limits<float>::infinity();
        }
        if (text == NEGATIVE_INFINITY_TEXT)
        {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& contents, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open the file";
        return false;
    }
    // An empty file counts as read, with empty contents; judging them is left to Parse.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
    {
        error = "cannot read the file";
        return false;
    }
    contents = std::move(buffer).str();
    return true;
}
} // namespace

// The result of Open can be dropped here, since a failed load still leaves a usable, empty store.
PreferenceStore::PreferenceStore(const std::filesystem::path& dataDirectory)
{
    Open(dataDirectory);
}

PreferenceStore& PreferenceStore::Instance()
{
    static PreferenceStore s_instance;
    return s_instance;
}

std::filesystem::path PreferenceStore::GetFilePath() const
{
    // Joining an empty directory with the file name would point into the current working
    // directory, so no path is returned instead.
    if (m_dataDirectory.empty())
    {
        return {};
    }
    return m_dataDirectory / FILE_NAME;
}

bool PreferenceStore::Open(const std::filesystem::path& dataDirectory)
{
    // Everything is reset before loading: reopening discards unsaved changes and lifts an earlier
    // save block.
    m_entries.clear();
    m_dataDirectory = dataDirectory;
    m_saveBlocked = false;
    m_unsaved = false;

    const std::filesystem::path file = GetFilePath();
    std::error_code ec;
    // A missing file is a normal first start and succeeds with an empty store. If the check itself
    // failed, the file may still exist, so that case goes on to the error handling below.
    if (!std::filesystem::exists(file, ec) && !ec)
    {
        return true;
    }

    std::string contents;
    std::string error;
    // Parse may fail after filling part of the map, so it works on a separate one and m_entries
    // stays empty unless the whole file is good.
    EntryMap loaded;
    if (ec)
    {
        error = ec.message();
    }
    else if (!std::filesystem::is_regular_file(file, ec))
    {
        error = "not a regular file";
    }
    else if (ReadWholeFile(file, contents, error) && Parse(contents, loaded, error))
    {
        m_entries = std::move(loaded);
        return true;
    }
    SetAside(file, error);
    return false;
}

// Moves the file to the first free name, ".corrupt-1", then ".corrupt-2" and so on, so earlier
// rejected files are kept. Returns whether the move succeeded; if not, Save refuses to run until
// Open is called again.
bool PreferenceStore::SetAside(const std::filesystem::path& file, const std::string& reason)
{
    std::error_code ec;
    for (int n = 1; n < 10000; ++n)
    {
        std::filesystem::path target = file;
        target += ".corrupt-" + std::to_string(n);
        // On POSIX a rename silently replaces an existing file, so a name that is taken, or whose
        // state cannot be determined, is skipped.
        if (std::filesystem::exists(target, ec) || ec)
        {
            continue;
        }
        std::filesystem::rename(file, target, ec);
        if (!ec)
        {
            Log::Warning("Preference store \"" + file.string() + "\" could not be read (" + reason +
                         "); it was moved to \"" + target.string() + "\" and the game starts with an empty store");
            // The file moved aside stays with the rest; should that fail, the next save says so.
            std::string ignored;
            StorageSync::Commit(ignored);
            return true;
        }
        break;
    }
    // Reached when a rename failed or when all 9999 names were passed over. If the names were
    // simply taken, ec is clear and the log gives no system reason.
    m_saveBlocked = true;
    Log::Error("Preference store \"" + file.string() + "\" could not be read (" + reason +
               ") and could not be moved aside" + (ec ? " (" + ec.message() + ")" : std::string()) +
               "; the game starts with an empty store that will not be saved over it");
    return false;
}

// Checks the outer document first, then each entry, and stops at the first problem, so one bad
// entry rejects the whole text. On failure `entries` may already hold the entries read before it;
// use the map only when this returns true.
bool PreferenceStore::Parse(std::string_view text, EntryMap& entries, std::string& error)
{
    Json document;
    std::string why;
    if (!ParseJsonText(text, document, why))
    {
        error = "not valid JSON: " + why;
        return false;
    }
    if (!document.is_object())
    {
        error = "the document is not a JSON object";
        return false;
    }
    const auto format = document.find("format");
    if (format == document.end() || *format != FORMAT_NAME)
    {
        error = std::string("\"format\" is not \"") + FORMAT_NAME + "\"";
        return false;
    }
    const auto version = document.find("version");
    // JSON numbers compare by value across types, so without the integer test a version written
    // with a fraction part of zero would pass as well.
    if (version == document.end() || !version->is_number_integer() || *version != FORMAT_VERSION)
    {
        error = "unsupported \"version\"";
        return false;
    }
    const auto found = document.find("entries");
    if (found == document.end() || !found->is_object())
    {
        error = "\"entries\" is missing or not an object";
        return false;
    }

    for (const auto& [key, item] : found->items())
    {
        const std::string where = "entry \"" + key + "\"";
        // The checks run left to right: members are looked up only once the item is known to be an
        // object that has them.
        if (!item.is_object() || !item.contains("type") || !item.contains("value") || !item["type"].is_string())
        {
            error = where + " needs a \"type\" and a \"value\"";
            return false;
        }
        const std::string& type = item["type"].get_ref<const std::string&>();
        const Json& value = item["value"];
        if (type == "int")
        {
            // The value is read as 64 bits before narrowing, so 2147483648 is rejected instead of
            // wrapping to -2147483648.
            if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            {
                error = where + " is not a 32-bit integer";
                return false;
            }
            entries.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        }
        else if (type == "float")
        {
            const std::optional<float> number = FloatFromJson(value);
            if (!number)
            {
                error = where + " is not a float";
                return false;
            }
            entries.emplace(key, *number);
        }
        else if (type == "string")
        {
            if (!value.is_string())
            {
                error = where + " is not a string";
                return false;
            }
            entries.emplace(key, value.get<std::string>());
        }
        else
        {
            error = where + " has unknown type \"" + type + "\"";
            return false;
        }
    }
    return true;
}

// Writes the layout that Parse accepts. The last branch takes the remaining type to be a string,
// so a new entry type needs a branch here as well as in Parse and GetType.
std::string PreferenceStore::Serialize() const
{
    Json entries = Json::object();
    for (const auto& [key, entry] : m_entries)
    {
        Json item;
        if (const auto* integer = std::get_if<std::int32_t>(&entry))
        {
            item = {{"type", "int"}, {"value", *integer}};
        }
        else if (const auto* number = std::get_if<float>(&entry))
        {
            item = {{"type", "float"}, {"value", FloatToJson(*number)}};
        }
        else
        {
            item = {{"type", "string"}, {"value", std::get<std::string>(entry)}};
        }
        entries[key] = std::move(item);
    }
    // The ordered type keeps "format" and "version" ahead of the entries. The entries themselves
    // are built in a plain Json object, which sorts its keys, so equal stores give equal text.
    nlohmann::ordered_json document;
    document["format"] = FORMAT_NAME;
    document["version"] = FORMAT_VERSION;
    document["entries"] = std::move(entries);
    // Text that is not UTF-8 cannot be written as JSON; it is kept with replacement characters rather than failing
    // the whole save.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Replaces all entries, but only after the whole text has parsed; on failure the store is
// unchanged. Nothing is written to disk here, so call Save to keep the new entries.
bool PreferenceStore::Deserialize(std::string_view text, std::string& error)
{
    EntryMap loaded;
    if (!Parse(text, loaded, error))
    {
        return false;
    }
    m_entries = std::move(loaded);
    m_unsaved = false;
    return true;
}

// Writes the full store even when m_unsaved is false. The flag is cleared only after both the file
// write and the commit succeed, so a failed save still counts as unsaved and can be tried again.
bool PreferenceStore::Save()
{
    if (m_dataDirectory.empty())
    {
        Log::Error("Preference store has no data directory; nothing was saved");
        return false;
    }
    const std::filesystem::path file = GetFilePath();
    if (m_saveBlocked)
    {
        Log::Error("Preference store \"" + file.string() +
                   "\" was not saved: the unreadable file there could not be set aside");
        return false;
    }
    std::string error;
    if (!AtomicFile::Write(file, Serialize(), error))
    {
        Log::Error("Preference store could not be saved: " + error);
        return false;
    }
    // The file has already been replaced by now; a failure here means only that the commit did not
    // go through.
    if (!StorageSync::Commit(error))
    {
        Log::Error("Preference store could not be kept: " + error);
        return false;
    }
    m_unsaved = false;
    return true;
}

// Returns a pointer into m_entries, or nullptr for an unknown key. Don't hold it across a change
// to the map.
const PreferenceStore::Entry* PreferenceStore::Find(std::string_view key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

// Replaces the old value together with its type: after SetInt on a key that held a string,
// TryGetString finds nothing. The store is marked unsaved even if the value is the same as before.
void PreferenceStore::SetInt(std::string_view key, std::int32_t value)
{
    m_entries.insert_or_assign(std::string(key), value);
    m_unsaved = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    m_entries.insert_or_assign(std::string(key), value);
    m_unsaved = true;
}

// Copies both views, so the caller's buffers need not outlive the call.
void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    m_entries.insert_or_assign(std::string(key), std::string(value));
    m_unsaved = true;
}

std::optional<std::int32_t> PreferenceStore::TryGetInt(std::string_view key) const
{
    const Entry* entry = Find(key);
    if (const auto* value = entry ? std::get_if<std::int32_t>(entry) : nullptr)
    {
        return *value;
    }
    return std::nullopt;
}

std::optional<float> PreferenceStore::TryGetFloat(std::string_view key) const
{
    const Entry* entry = Find(key);
    if (const auto* value = entry ? std::get_if<float>(entry) : nullptr)
    {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::TryGetString(std::string_view key) const
{
    const Entry* entry = Find(key);
    if (const auto* value = entry ? std::get_if<std::string>(entry) : nullptr)
    {
        return *value;
    }
    return std::nullopt;
}

// A result equal to the default does not tell whether the key exists; use TryGetInt or HasKey for
// that.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    return TryGetInt(key).value_or(defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    return TryGetFloat(key).value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> value = TryGetString(key);
    // TryGetString already returned a copy, so moving from it leaves the stored entry intact.
    return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<PreferenceType> PreferenceStore::GetType(std::string_view key) const
{
    const Entry* entry = Find(key);
    if (!entry)
    {
        return std::nullopt;
    }
    // The index follows the order of the alternatives in Entry, so reordering them would make this
    // report wrong types without a compile error.
    switch (entry->index())
    {
    case 0:
        return PreferenceType::Int;
    case 1:
        return PreferenceType::Float;
    default:
        return PreferenceType::String;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

// Deleting an unknown key changes nothing and does not mark the store unsaved.
void PreferenceStore::DeleteKey(std::string_view key)
{
    const auto found = m_entries.find(key);
    if (found != m_entries.end())
    {
        m_entries.erase(found);
        m_unsaved = true;
    }
}

void PreferenceStore::DeleteAll()
{
    // Has to be worked out before the clear, while the map still shows whether there was anything
    // to delete. Earlier unsaved changes stay marked. The file keeps its old entries until the
    // next Save.
    m_unsaved = m_unsaved || !m_entries.empty();
    m_entries.clear();
}
} // namespace platform
