#pragma once

#include "core/SceneSingleton.h"
#include "core/Tovaro.h"
#include "platform/app/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace VXGameplay
{
// A singleton that walks a designer list with a stored index. C is the concrete subclass; it names the index's
// storage by overriding SetIndexSaveKey, SetIndexSaveSubKey and UseBuckets. T must be default-constructible: a
// lookup that finds nothing (an empty list, an index outside it) logs an error and returns T{}.
template <class T, class C> class Accessor : public VXCore::SceneSingleton<C>
{
  public:
    std::vector<T> m_list;
    bool m_clamp = false;          // without looping: indices past the end give the last item
    bool m_loop = true;            // wrap indices past the end
    std::int32_t m_loopLastX = -1; // -1: wrap over the whole list; X in 1..N: past the end, cycle the last X
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;

    void SetList(std::vector<T> list)
    {
        m_list = std::move(list);
    }
    void SetList(const T* array, std::size_t count)
    {
        m_list.assign(array, array + count);
    }
    void Add(const std::vector<T>& list)
    {
        m_list.insert(m_list.end(), list.begin(), list.end());
    }
    void Add(const T& item)
    {
        m_list.push_back(item);
    }
    void Remove(const std::vector<T>& list)
    {
        for (const T& item : list)
            Remove(item);
    }
    void Remove(const T& item)
    {
        const auto it = std::find(m_list.begin(), m_list.end(), item);
        if (it != m_list.end())
            m_list.erase(it);
    }
    std::vector<T>& GetList()
    {
        return m_list;
    }

    T GetRandom() const
    {
        if (m_list.empty())
            return Missing("GetRandom", "the list is empty");
        return m_list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(m_list.size())))];
    }

    std::int32_t GetIndex(std::int32_t defaultValue) const
    {
        if (m_useBuckets)
            return VXCore::Tovaro::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        return platform::PreferenceStore::Instance().GetInt(m_saveKey + m_saveSubKey, defaultValue);
    }
    void SetIndex(std::int32_t value)
    {
        if (m_useBuckets)
            VXCore::Tovaro::SetInt(m_saveKey, value, m_saveSubKey);
        else
            platform::PreferenceStore::Instance().SetInt(m_saveKey + m_saveSubKey, value);
    }
    void IncrementIndex(std::int32_t increment)
    {
        SetIndex(GetIndex(0) + increment);
    }

    // With looping, indices past the end wrap (over the last m_loopLastX items after the first pass) and negative
    // ones give the first item; without, m_clamp holds them to the last item. An m_loopLastX other than -1 or
    // 1..N would never settle; it wraps over the whole list instead, with an error in the log.
    T Get(std::int32_t index) const
    {
        const std::int64_t n = static_cast<std::int64_t>(m_list.size());
        if (n == 0)
            return Missing("Get", "the list is empty");
        std::int64_t at = index;
        if (m_loop)
        {
            std::int64_t lastX = m_loopLastX;
            if (lastX != -1 && (lastX < 1 || lastX > n))
            {
                platform::Log::Error(Where() + ": m_loopLastX " + std::to_string(m_loopLastX) + " must be -1 or 1 to " +
                                     std::to_string(n) + "; wrapping over the whole list");
                lastX = -1;
            }
            if (lastX == -1)
                at %= n;
            else if (at > n - 1)
                at = (n - lastX) + (at - (n - lastX)) % lastX; // what repeatedly taking lastX away leaves
            at = std::clamp<std::int64_t>(at, 0, n - 1);
        }
        else if (m_clamp)
            at = std::min(at, n - 1);
        if (at < 0 || at >= n)
            return Missing("Get", "index " + std::to_string(index) + " is outside the " + std::to_string(n) + " items");
        return m_list[static_cast<std::size_t>(at)];
    }

    T GetCurrent() const
    {
        return Get(GetIndex(0));
    }

  protected:
    void Init() override
    {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey()
    {
        return {};
    }
    virtual std::string SetIndexSaveSubKey()
    {
        return {};
    }
    virtual bool UseBuckets()
    {
        return false;
    }

  private:
    std::string Where() const
    {
        return "Accessor on '" + this->GetNode().Path() + "'";
    }
    T Missing(const char* operation, const std::string& why) const
    {
        platform::Log::Error(Where() + ": " + operation + ": " + why);
        return T{};
    }
};
} // namespace VXGameplay
