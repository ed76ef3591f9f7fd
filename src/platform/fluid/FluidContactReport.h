#pragma once

#include "FluidContact.h"

#include <span>

namespace platform
{

// The contacts of one solver step, as its listeners receive them: ordered by particle, then by collider, the same
// on every run. Valid only during the listeners' call.
class FluidContactReport
{
  public:
    FluidContactReport() = default;
    explicit FluidContactReport(std::span<const FluidContact> contacts) : m_contacts(contacts)
    {
    }

    int Count() const
    {
        return static_cast<int>(m_contacts.size());
    }
    const FluidContact& operator[](int index) const
    {
        return m_contacts[static_cast<std::size_t>(index)];
    }
    int Particle(int index) const
    {
        return (*this)[index].particle;
    }
    int ColliderId(int index) const
    {
        return (*this)[index].colliderId;
    }
    float Distance(int index) const
    {
        return (*this)[index].distance;
    }
    auto begin() const
    {
        return m_contacts.begin();
    }
    auto end() const
    {
        return m_contacts.end();
    }

  private:
    std::span<const FluidContact> m_contacts;
};

} // namespace platform
