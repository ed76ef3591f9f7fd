#pragma once

#include "Object.h"

#include <algorithm>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace platform
{
// One (target, method) pair. Pairs made by Bind with the same target and method compare equal.
template <class... Args> class Callback
{
  public:
    Callback() = default;

    template <class T, class U> static Callback Bind(T* target, void (U::*method)(Args...))
    {
        Callback c;
        U* self = static_cast<U*>(target);
        c.m_target = static_cast<const void*>(self);
        c.m_type = &typeid(U);
        static_assert(sizeof(method) <= sizeof(c.m_method));
        std::memcpy(c.m_method.data(), &method, sizeof(method));
        c.m_methodSize = sizeof(method);
        if constexpr (std::is_base_of_v<Object, T>)
            c.m_anchor = target->Anchor();
        c.m_call = [self, method](Args... args) { (self->*method)(args...); };
        return c;
    }

    static Callback Function(void (*function)(Args...))
    {
        Callback c;
        c.m_type = &typeid(function);
        std::memcpy(c.m_method.data(), &function, sizeof(function));
        c.m_methodSize = sizeof(function);
        c.m_call = function;
        return c;
    }

    // A lambda callback; it equals only its own copies.
    static Callback Lambda(std::function<void(Args...)> function)
    {
        static int s_nextId = 0;
        Callback c;
        c.m_type = &typeid(Callback);
        int id = ++s_nextId;
        std::memcpy(c.m_method.data(), &id, sizeof(id));
        c.m_methodSize = sizeof(id);
        c.m_call = std::move(function);
        return c;
    }

    // A target that is already destroyed is skipped.
    void operator()(Args... args) const
    {
        if (m_anchor && !*m_anchor)
            return;
        if (m_call)
            m_call(args...);
    }

    bool operator==(const Callback& other) const
    {
        return m_target == other.m_target && m_type == other.m_type && m_methodSize == other.m_methodSize &&
               std::memcmp(m_method.data(), other.m_method.data(), m_methodSize) == 0;
    }

    explicit operator bool() const
    {
        return static_cast<bool>(m_call);
    }

  private:
    const void* m_target = nullptr;
    const std::type_info* m_type = nullptr;
    std::array<unsigned char, 32> m_method{};
    size_t m_methodSize = 0;
    std::shared_ptr<Object*> m_anchor;
    std::function<void(Args...)> m_call;
};

template <class T, class U, class... Args> Callback<Args...> Bind(T* target, void (U::*method)(Args...))
{
    return Callback<Args...>::template Bind<T, U>(target, method);
}

// Ordered multicast list. Raising calls a snapshot taken when the raise begins, so listeners may
// subscribe, unsubscribe or destroy themselves mid-raise.
template <class... Args> class Delegate
{
  public:
    using CallbackType = Callback<Args...>;

    void Subscribe(CallbackType callback)
    {
        m_list.push_back(std::move(callback));
    }

    // Removes the last pair equal to callback; does nothing when there is none.
    void Unsubscribe(const CallbackType& callback)
    {
        for (auto it = m_list.rbegin(); it != m_list.rend(); ++it)
        {
            if (*it == callback)
            {
                m_list.erase(std::next(it).base());
                return;
            }
        }
    }

    void Raise(Args... args) const
    {
        if (m_list.empty())
            return;
        const std::vector<CallbackType> snapshot = m_list;
        for (const auto& callback : snapshot)
            callback(args...);
    }

    void operator()(Args... args) const
    {
        Raise(args...);
    }
    Delegate& operator+=(CallbackType callback)
    {
        Subscribe(std::move(callback));
        return *this;
    }
    Delegate& operator-=(const CallbackType& callback)
    {
        Unsubscribe(callback);
        return *this;
    }

    void Clear()
    {
        m_list.clear();
    }
    bool Empty() const
    {
        return m_list.empty();
    }
    size_t Count() const
    {
        return m_list.size();
    }

  private:
    std::vector<CallbackType> m_list;
};
} // namespace platform
