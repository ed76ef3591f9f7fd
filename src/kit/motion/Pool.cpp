/*
 * Keeps idle elements in a queue of weak references and lends them out. The constructor fills it
 * through Instantiate; GetElement calls Take and then HandOut, and ReturnElement puts the element
 * at the back, so the one idle longest is reused first. Handed-out elements are not tracked, so
 * they come back only through ReturnElement.
 */
#include "Pool.h"

#include "platform/app/Log.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
Pool::Pool(bool dynamicSize, platform::TemplateRef templateRef, std::string componentType, int initialSize,
           platform::Node* defaultParent)
    : Pool(
          dynamicSize, std::move(templateRef),
          [componentType](platform::Node& node) {
              // The lookup by name is wrapped as a Finder, so both constructors share one path.
              return platform::detail::FindComponentByTypeName(node, componentType);
          },
          initialSize, defaultParent)
{
}

Pool::Pool(bool dynamicSize, platform::TemplateRef templateRef, Finder finder, int initialSize,
           platform::Node* defaultParent)
    : m_template(std::move(templateRef)), m_find(std::move(finder)), m_dynamicSize(dynamicSize),
      m_defaultParent(defaultParent)
{
    Fill(initialSize);
}

// Stops at the first failure, since the same template would fail again; a size of zero or less
// creates nothing.
void Pool::Fill(int initialSize)
{
    for (int i = 0; i < initialSize; ++i)
    {
        platform::Component* element = Instantiate(false);
        if (!element)
            return;
        element->GetNode().SetActive(false);
        m_elements.emplace_back(element);
    }
}

platform::Component* Pool::Instantiate(bool worldPositionStays)
{
    platform::Node* parent = m_defaultParent.Get();
    platform::Node* node = m_template.Instantiate(parent, worldPositionStays);
    if (!node)
        return nullptr;
    // Every copy carries the template's own name.
    if (m_templateName.empty())
        m_templateName = node->name;
    node->name = m_templateName;
    platform::Component* element = m_find(*node);
    if (!element)
    {
        platform::Log::Error("Pool: template \"" + m_template.path + "\" has no pooled component");
        // Removes the unusable copy at once, so a failed attempt leaves no node behind.
        platform::DestroyImmediate(node);
        return nullptr;
    }
    return element;
}

// May discard several dead references before it finds a live element. New instances are made only
// once the queue is empty.
platform::Component* Pool::Take(bool worldPositionStays)
{
    while (!m_elements.empty())
    {
        platform::Component* element = m_elements.front().Get();
        m_elements.pop_front();
        // An idle element destroyed from outside (its parent went with a scene) is skipped.
        if (element)
            return element;
    }
    if (m_dynamicSize)
        return Instantiate(worldPositionStays);
    return nullptr;
}

void Pool::HandOut(platform::Component& element, platform::Node* newParent, bool worldPositionStays)
{
    // Placed under its parent before activation, so the element wakes in its final place.
    platform::Node* parent = newParent ? newParent : m_defaultParent.Get();
    element.GetNode().SetParent(parent, worldPositionStays);
    element.GetNode().SetActive(true);
}

void Pool::WrongType(platform::Component* element)
{
    platform::Log::Error("Pool: the pooled component of \"" + m_template.path + "\" is not of the requested type");
    // Back to the front, where Take removed it, so the idle order is unchanged.
    m_elements.emplace_front(element);
}

void Pool::ReturnElement(platform::Component* component)
{
    if (!component)
    {
        platform::Log::Error("Pool: cannot return a missing element");
        return;
    }
    component->GetNode().SetParent(m_defaultParent.Get(), true);
    m_elements.emplace_back(component);
    component->GetNode().SetActive(false);
}

// The pool stays usable: a dynamic one creates new elements on demand, a fixed one yields none
// until some are returned.
void Pool::Clear()
{
    while (!m_elements.empty())
    {
        platform::Component* element = m_elements.front().Get();
        m_elements.pop_front();
        if (element)
            platform::Destroy(element);
    }
}
} // namespace VXGameplay
