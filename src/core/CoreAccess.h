#pragma once

#include "core/save/SaveCollections.h"
#include "platform/scene/Delegate.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VXCore
{
namespace SaveData
{
class BucketBase;
class SaveDataManager;
} // namespace SaveData

// Typed access to the save store by value key and optional sub-key. The value's bucket is the one that registered
// the key; the value is stored under the key immediately followed by the sub-key. Keys no bucket registered read
// as their default and drop writes; without a store manager every read gives its default and writes do nothing.
class CoreAccess
{
  public:
    explicit CoreAccess(SaveData::SaveDataManager* saveDataManager = nullptr);

    // Int, bool, float and string reads fall back to a bare preference-store entry under `bucketKey` (data from
    // before buckets existed) while the bucket holds no value.
    std::int32_t GetInt(std::string_view bucketKey, std::int32_t defaultValue = 0, std::string_view subKey = {}) const;
    void SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey = {});
    // Stored as the integer 1 or 0; true only when the stored integer is 1.
    bool GetBool(std::string_view bucketKey, bool defaultValue = false, std::string_view subKey = {}) const;
    void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    // Any stored number reads as a float. NaN and infinities cannot be stored and are refused.
    float GetFloat(std::string_view bucketKey, float defaultValue = 0.0f, std::string_view subKey = {}) const;
    void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    // Stored as decimal text, so all 64 bits survive the trip through JSON.
    std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue = 0, std::string_view subKey = {}) const;
    void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = {});
    std::string GetString(std::string_view bucketKey, std::string_view defaultValue = {},
                          std::string_view subKey = {}) const;
    void SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey = {});

    // Empty when nothing is stored or the stored text is not a list of T.
    template <typename T> std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {}) const
    {
        std::vector<T> list;
        if (const std::optional<std::string> text = ReadText(bucketKey, subKey))
        {
            if (!SaveData::SaveCollections::DecodeList(*text, list))
            {
                ReportUnreadable(bucketKey, subKey, "list");
            }
        }
        return list;
    }

    template <typename T>
    void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = {})
    {
        WriteText(bucketKey, SaveData::SaveCollections::EncodeList(value), subKey);
    }

    // Empty when nothing is stored or the stored text is not a dictionary of K to V.
    template <typename K, typename V>
    std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {}) const
    {
        std::map<K, V> dictionary;
        if (const std::optional<std::string> text = ReadText(bucketKey, subKey))
        {
            if (!SaveData::SaveCollections::DecodeDictionary(*text, dictionary))
            {
                ReportUnreadable(bucketKey, subKey, "dictionary");
            }
        }
        return dictionary;
    }

    template <typename K, typename V>
    void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey = {})
    {
        WriteText(bucketKey, SaveData::SaveCollections::EncodeDictionary(value), subKey);
    }

    // Reads with default 0, adds `increment` (saturating at the 32-bit limits), writes and returns the sum.
    std::int32_t IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey, std::int32_t increment);

    void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});

    // Flush: every changed bucket is written and the preference store persisted.
    void SaveBucketData();

    // Opens the framework's information pop-up from the scene's CoreUIInterface template, with
    // `overrideBodyText` as its message unless that is empty. Defined by the pop-up library
    // (src/ui/popups/ShowPopUpInfo.cpp), which sits above the core.
    void ShowPopUpInfo(platform::Callback<> closedCallback = {}, std::string_view overrideBodyText = {});

    SaveData::SaveDataManager* GetSaveDataManager() const
    {
        return m_saveDataManager;
    }

  private:
    struct Slot
    {
        SaveData::BucketBase* bucket = nullptr;
        const nlohmann::json* value = nullptr;
        std::string fullKey;
    };

    Slot Locate(std::string_view bucketKey, std::string_view subKey) const;
    void Write(std::string_view bucketKey, std::string_view subKey, nlohmann::json value);
    std::optional<std::string> ReadText(std::string_view bucketKey, std::string_view subKey) const;
    void WriteText(std::string_view bucketKey, std::string text, std::string_view subKey);
    static void ReportWrongType(const Slot& slot, const char* wanted);
    static void ReportUnreadable(std::string_view bucketKey, std::string_view subKey, const char* what);

    SaveData::SaveDataManager* m_saveDataManager = nullptr;
};
} // namespace VXCore
