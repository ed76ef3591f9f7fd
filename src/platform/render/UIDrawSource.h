#pragma once

#include "UIDrawList.h"

#include <cstdint>
#include <vector>

namespace platform
{
// Anything that adds UI to the frame (canvases). Listed from construction to destruction; drawn by UIOrder, then
// in construction order.
class UIDrawSource
{
  public:
    UIDrawSource();
    virtual ~UIDrawSource();
    UIDrawSource(const UIDrawSource&) = delete;
    UIDrawSource& operator=(const UIDrawSource&) = delete;

    virtual bool IsUIDrawn() const = 0;
    virtual int UIOrder() const
    {
        return 0;
    }
    virtual void BuildUI(UIDrawList& list) = 0;

    uint64_t UISequence() const
    {
        return m_sequence;
    }
    static const std::vector<UIDrawSource*>& All();

  private:
    uint64_t m_sequence;
};
} // namespace platform
