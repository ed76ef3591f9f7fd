#pragma once

#include <atomic>
#include <memory>

namespace platform
{
// A shared pointer read and replaced as a whole: every read sees one complete value, and a replacement can be made
// conditional on nothing having changed since it was read.
template <class T> class AtomicSharedPtr
{
  public:
    std::shared_ptr<T> load() const
    {
#if defined(__cpp_lib_atomic_shared_ptr)
        return m_value.load();
#else
        return m_value;
#endif
    }

    void store(std::shared_ptr<T> value)
    {
#if defined(__cpp_lib_atomic_shared_ptr)
        m_value.store(std::move(value));
#else
        m_value = std::move(value);
#endif
    }

    // Installs `desired` if the value is still `expected`; otherwise loads the value into `expected` and fails.
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired)
    {
#if defined(__cpp_lib_atomic_shared_ptr)
        return m_value.compare_exchange_weak(expected, std::move(desired));
#else
        if (m_value != expected)
        {
            expected = m_value;
            return false;
        }
        m_value = std::move(desired);
        return true;
#endif
    }

  private:
#if defined(__cpp_lib_atomic_shared_ptr)
    std::atomic<std::shared_ptr<T>> m_value;
#else
    // A standard library without atomic shared pointers is the browser's, which runs on one thread: a plain
    // pointer is already read and replaced as a whole there.
    std::shared_ptr<T> m_value;
#endif
};
} // namespace platform
