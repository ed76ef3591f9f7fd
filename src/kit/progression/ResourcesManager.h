#pragma once

#include "KitDelegates.h"

#include "core/SceneSingleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace VXGameplay
{
// Named currencies besides the bank, each a signed 64-bit count kept in the preference store under "Resource_" +
// its name as decimal text. Every operation on a name that was never registered is refused with an error in the
// log naming it (reads give 0, purchases fail).
class ResourcesManager final : public VXCore::SceneSingleton<ResourcesManager>
{
  public:
    static constexpr const char* PREFS_RESOURCE = "Resource_";

    // Raised with the resource's name and new value after registration and after every change.
    static inline StringLongDelegate ResourceValueChanged;

    // Loads the stored value (default 0) and announces it. A second registration of a name changes nothing.
    void RegisterResource(std::string resourceId);
    bool IsRegistered(const std::string& resourceId) const
    {
        return m_resourcesValues.count(resourceId) > 0;
    }
    std::int64_t GetResource(const std::string& resourceId) const;
    void Add(const std::string& resourceId, std::int64_t value);
    void OverrideValue(const std::string& resourceId, std::int64_t newValue);
    bool Purchase(const std::string& resourceId, std::int64_t cost);
    bool CanAfford(const std::string& resourceId, std::int64_t cost) const;

    static void SendResourceValueChanged(const std::string& resource, std::int64_t newValue);

  private:
    // The entry for a registered name; null (after logging) for any other.
    std::int64_t* Find(const std::string& resourceId, const char* operation);
    const std::int64_t* Find(const std::string& resourceId, const char* operation) const;
    void Store(const std::string& resourceId, std::int64_t& entry, std::int64_t value);

    std::map<std::string, std::int64_t> m_resourcesValues;
};
} // namespace VXGameplay
