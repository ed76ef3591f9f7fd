#pragma once

#include <memory>

namespace platform
{
// Base of everything a weak handle may point at: nodes, components, assets.
class Object
{
  public:
    Object() : m_anchor(std::make_shared<Object*>(this))
    {
    }
    virtual ~Object()
    {
        *m_anchor = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& Anchor() const
    {
        return m_anchor;
    }
    bool IsAlive() const
    {
        return *m_anchor != nullptr;
    }

  protected:
    // Every weak handle to this object tests as "none" from now on.
    void InvalidateHandles()
    {
        *m_anchor = nullptr;
    }

  private:
    friend class Engine;

    std::shared_ptr<Object*> m_anchor;
};

// A reference that tests as "none" once its target is gone.
template <class T> class Weak
{
  public:
    Weak() = default;
    Weak(std::nullptr_t)
    {
    }
    Weak(T* target) : m_anchor(target ? target->Anchor() : nullptr), m_target(target)
    {
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const
    {
        return (m_anchor && *m_anchor) ? m_target : nullptr;
    }
    T* operator->() const
    {
        return Get();
    }
    T& operator*() const
    {
        return *Get();
    }
    explicit operator bool() const
    {
        return Get() != nullptr;
    }
    // True when it referred to an object that is gone (as opposed to never referring to one).
    bool Expired() const
    {
        return m_anchor && !*m_anchor;
    }
    bool operator==(const Weak& other) const
    {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const
    {
        return Get() == other;
    }
    void Reset()
    {
        m_anchor.reset();
        m_target = nullptr;
    }

  private:
    std::shared_ptr<Object*> m_anchor;
    T* m_target = nullptr;
};
} // namespace platform
