#pragma once

#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"

#include <deque>
#include <functional>
#include <string>

namespace VXGameplay
{
// Recycles instances of one object template: elements are made once, then deactivated and reactivated
// instead of destroyed and instantiated again. Each element is handled through its copy of the
// template's pooled component.
class Pool
{
  public:
    // componentType is the registered type name of the pooled component on the template's root node.
    Pool(bool dynamicSize, platform::TemplateRef templateRef, std::string componentType, int initialSize,
         platform::Node* defaultParent);

    // The same, with the pooled component named by its C++ type.
    template <class C>
    static Pool Of(bool dynamicSize, platform::TemplateRef templateRef, int initialSize, platform::Node* defaultParent)
    {
        return Pool(
            dynamicSize, std::move(templateRef),
            [](platform::Node& node) -> platform::Component* { return node.GetComponent<C>(); }, initialSize,
            defaultParent);
    }

    // An element parked under the default parent, or none when the pool is empty and may not grow.
    template <class T> T* GetElement()
    {
        return GetElement<T>(m_defaultParent.Get(), true);
    }
    template <class T> T* GetElement(platform::Node* newParent, bool worldPositionStays = true)
    {
        platform::Component* element = Take(worldPositionStays);
        if (!element)
            return nullptr;
        T* typed = dynamic_cast<T*>(element);
        if (!typed)
        {
            WrongType(element);
            return nullptr;
        }
        HandOut(*element, newParent, worldPositionStays);
        return typed;
    }

    // Takes an element back: parked under the default parent (world placement kept) and deactivated.
    // Return each element once per hand-out; the queue does not refuse duplicates.
    void ReturnElement(platform::Component* component);
    // Destroys the pooled component of every idle element; their nodes stay. Handed-out ones are untouched.
    void Clear();

    size_t IdleCount() const
    {
        return m_elements.size();
    }

  private:
    using Finder = std::function<platform::Component*(platform::Node&)>;
    Pool(bool dynamicSize, platform::TemplateRef templateRef, Finder finder, int initialSize,
         platform::Node* defaultParent);

    void Fill(int initialSize);
    platform::Component* Instantiate(bool worldPositionStays);
    platform::Component* Take(bool worldPositionStays);
    void HandOut(platform::Component& element, platform::Node* newParent, bool worldPositionStays);
    void WrongType(platform::Component* element);

    std::deque<platform::Weak<platform::Component>> m_elements;
    platform::TemplateRef m_template;
    Finder m_find;
    std::string m_templateName;
    bool m_dynamicSize = false;
    platform::Weak<platform::Node> m_defaultParent;
};
} // namespace VXGameplay
