#pragma once

#include "platform/scene/AtomicSharedPtr.h"
#include "platform/scene/Delegate.h"

#include <memory>
#include <vector>

// A multicast callback whose list is replaced as a whole on every change: subscribing or unsubscribing builds a new
// list and installs it only if no one else installed one meanwhile (else it tries again), and a raise reads the list
// once. So a raise always calls the list as it was when the raise began.
template <class... Args> class GameEvent
{
  public:
    using CallbackType = platform::Callback<Args...>;

    // Appends the pair; a pair subscribed twice is called twice.
    void Subscribe(const CallbackType& callback)
    {
        Replace([&](List& list) {
            list.push_back(callback);
            return true;
        });
    }

    // Removes the last pair equal to `callback`; nothing happens when there is none.
    void Unsubscribe(const CallbackType& callback)
    {
        Replace([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
            {
                if (*it == callback)
                {
                    list.erase(std::next(it).base());
                    return true;
                }
            }
            return false;
        });
    }

    void Raise(Args... args) const
    {
        const std::shared_ptr<const List> list = m_list.load();
        if (!list)
        {
            return;
        }
        for (const CallbackType& callback : *list)
        {
            callback(args...);
        }
    }

    std::size_t Count() const
    {
        const std::shared_ptr<const List> list = m_list.load();
        return list ? list->size() : 0;
    }

    void Clear()
    {
        m_list.store(nullptr);
    }

  private:
    using List = std::vector<CallbackType>;

    template <class Edit> void Replace(Edit edit)
    {
        std::shared_ptr<const List> current = m_list.load();
        for (;;)
        {
            auto next = std::make_shared<List>(current ? *current : List{});
            if (!edit(*next))
            {
                return;
            }
            std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
            if (m_list.compare_exchange_weak(current, replacement))
            {
                return;
            }
        }
    }

    platform::AtomicSharedPtr<const List> m_list;
};
