/*
 * Holds registered resource values in a map that mirrors the preference store. Registration must
 * come first, since it loads the entry that later operations look up through Find. Changes go
 * through Store, which keeps the stored text, the map and the listeners in step.
 */
#include "ResourcesManager.h"

#include "KitArithmetic.h"
#include "LocalPrefsExtension.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void ResourcesManager::RegisterResource(std::string resourceId)
{
    // Loading again would announce the value a second time, so a repeated name stops here with its
    // entry untouched.
    if (IsRegistered(resourceId))
    {
        platform::Log::Error("ResourcesManager: resource \"" + resourceId + "\" is already registered");
        return;
    }
    const std::int64_t value = LocalPrefsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    // The entry goes into the map before the announcement, so a listener can already read the
    // resource by name.
    m_resourcesValues.emplace(resourceId, value);
    SendResourceValueChanged(resourceId, value);
}

std::int64_t ResourcesManager::GetResource(const std::string& resourceId) const
{
    const std::int64_t* entry = Find(resourceId, "read");
    return entry ? *entry : 0;
}

void ResourcesManager::Add(const std::string& resourceId, std::int64_t value)
{
    // The sum is saturated, so a very large gain stops at the 64-bit limit instead of overflowing.
    // A negative value lowers the count, with no floor at 0 here.
    if (std::int64_t* entry = Find(resourceId, "add to"))
        Store(resourceId, *entry, SaturatingAdd(*entry, value));
}

void ResourcesManager::OverrideValue(const std::string& resourceId, std::int64_t newValue)
{
    if (std::int64_t* entry = Find(resourceId, "override"))
        Store(resourceId, *entry, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, std::int64_t cost)
{
    std::int64_t* entry = Find(resourceId, "spend");
    // A cost equal to the balance is accepted: 5 buys something for 5 and leaves 0. On refusal
    // nothing is stored and no event is raised.
    if (!entry || *entry < cost)
        return false;
    Store(resourceId, *entry, SaturatingSub(*entry, cost));
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, std::int64_t cost) const
{
    const std::int64_t* entry = Find(resourceId, "check");
    return entry && *entry >= cost;
}

void ResourcesManager::SendResourceValueChanged(const std::string& resource, std::int64_t newValue)
{
    ResourceValueChanged.Raise(resource, newValue);
}

std::int64_t* ResourcesManager::Find(const std::string& resourceId, const char* operation)
{
    // The cast to const selects the other overload; without it this method would call itself
    // forever. Removing const from the result is valid because the object is not const here.
    return const_cast<std::int64_t*>(static_cast<const ResourcesManager&>(*this).Find(resourceId, operation));
}

const std::int64_t* ResourcesManager::Find(const std::string& resourceId, const char* operation) const
{
    const auto it = m_resourcesValues.find(resourceId);
    if (it == m_resourcesValues.end())
    {
        platform::Log::Error(std::string("ResourcesManager: cannot ") + operation + " resource \"" + resourceId +
                             "\": it was never registered");
        return nullptr;
    }
    // Points into the map itself, so Store can write through it. std::map keeps its elements in
    // place, so registering other resources does not invalidate the pointer.
    return &it->second;
}

void ResourcesManager::Store(const std::string& resourceId, std::int64_t& entry, std::int64_t value)
{
    // The event comes last, so a listener that calls GetResource sees the new value in both
    // places. It is raised even if the value equals the old one.
    LocalPrefsExtension::SetLong(PREFS_RESOURCE + resourceId, value);
    entry = value;
    SendResourceValueChanged(resourceId, value);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ResourcesManager, method("RegisterResource", &Self::RegisterResource))
