#pragma once

#include "kit/motion/TextWriter.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace VXGameplay
{
// Kit gallery: types its messages one after another through a text writer, holding each a moment, while shown.
class TextGalleryRow final : public platform::Component
{
  public:
    platform::Weak<TextWriter> m_writer;
    std::vector<std::string> m_messages;
    float m_holdSeconds = 1.5f; // a typed message stays this long before the next

  protected:
    void OnEnable() override; // starts over from the first message

  private:
    void TypeNext();
    void MessageShown();
    platform::Routine HoldThenNext();

    size_t m_next = 0;
};
} // namespace VXGameplay
