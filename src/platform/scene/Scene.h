#pragma once

#include "Node.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{
// A loaded scene: an ordered list of root nodes.
class Scene
{
  public:
    explicit Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle)
    {
    }
    ~Scene();

    const std::string& Name() const
    {
        return m_name;
    }
    int Handle() const
    {
        return m_handle;
    }
    bool IsLoaded() const
    {
        return m_loaded;
    }

    size_t RootCount() const
    {
        return m_roots.size();
    }
    Node* Root(size_t index) const
    {
        return m_roots[index].get();
    }
    std::vector<Node*> Roots() const;
    // Takes ownership and brings the node to life if it is active.
    Node* AddRoot(std::unique_ptr<Node> node);
    // Adds every root first and then brings them to life in order, so look-ups in an early root's Awake
    // already see the later roots.
    void AddRoots(std::vector<std::unique_ptr<Node>> nodes);
    // Depth-first search by name, active nodes only unless includeInactive.
    Node* FindNode(const std::string& name, bool includeInactive = false) const;

  private:
    friend class Node;
    friend class Engine;

    std::string m_name;
    int m_handle;
    bool m_loaded = true;
    std::vector<std::unique_ptr<Node>> m_roots;
};
} // namespace platform
