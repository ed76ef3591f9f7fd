#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform
{
enum class PreferenceType
{
    Int,
    Float,
    String,
};

// Typed key-value entries (32-bit integer, float, string) kept in memory and written to "<data dir>/prefs.json"
// only when Save() is called. The file is replaced atomically, so a crash leaves either the previous or the new
// store on disk. A file that cannot be read is renamed aside ("prefs.json.corrupt-<n>") and the store starts empty.
class PreferenceStore
{
  public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr int FORMAT_VERSION = 1;

    // A store with no data directory: entries live in memory and Save() fails.
    PreferenceStore() = default;
    // Opens the store kept in `dataDirectory` (see Open).
    explicit PreferenceStore(const std::filesystem::path& dataDirectory);

    // The process-wide store. The app opens it once with the resolved data directory.
    static PreferenceStore& Instance();

    // Replaces every entry with those stored in `dataDirectory`. A missing file gives an empty store. Returns false
    // when a file existed but could not be read: it is then set aside and the store starts empty.
    bool Open(const std::filesystem::path& dataDirectory);

    const std::filesystem::path& GetDataDirectory() const
    {
        return m_dataDirectory;
    }
    // "<data dir>/prefs.json", or empty without a data directory.
    std::filesystem::path GetFilePath() const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Reads return `defaultValue` when the key is absent or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    std::optional<std::int32_t> TryGetInt(std::string_view key) const;
    std::optional<float> TryGetFloat(std::string_view key) const;
    std::optional<std::string> TryGetString(std::string_view key) const;
    std::optional<PreferenceType> GetType(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry to disk. Returns false, after logging why, when there is no data directory, when the
    // write fails, or when an unreadable store file could not be set aside (it is never overwritten).
    bool Save();

    // Whether an entry changed since the store was opened, read or last saved.
    bool HasUnsavedChanges() const
    {
        return m_unsaved;
    }

    // The file contents Save() would write.
    std::string Serialize() const;
    // Replaces every entry with those of `text`, in the file's form. On an error the entries stay as they were and
    // `error` says what was wrong.
    bool Deserialize(std::string_view text, std::string& error);

  private:
    using Entry = std::variant<std::int32_t, float, std::string>;
    using EntryMap = std::map<std::string, Entry, std::less<>>;

    static bool Parse(std::string_view text, EntryMap& entries, std::string& error);
    bool SetAside(const std::filesystem::path& file, const std::string& reason);
    const Entry* Find(std::string_view key) const;

    EntryMap m_entries;
    std::filesystem::path m_dataDirectory;
    // Set when an unreadable store file could not be moved out of the way; saving would destroy it.
    bool m_saveBlocked = false;
    bool m_unsaved = false;
};
} // namespace platform
