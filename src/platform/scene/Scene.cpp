/*
 * Owns a scene's root nodes and controls when they come to life. A node is stored and given its
 * scene before UpdateLive runs on it, so code started by that call already finds it among the
 * roots. Name look-ups walk the same list in order.
 */
#include "Scene.h"

namespace platform
{
Scene::~Scene()
{
    m_roots.clear();
}

std::vector<Node*> Scene::Roots() const
{
    std::vector<Node*> out;
    out.reserve(m_roots.size());
    for (auto& r : m_roots)
        out.push_back(r.get());
    return out;
}

Node* Scene::AddRoot(std::unique_ptr<Node> node)
{
    // Taken before the move, which leaves `node` empty; the node must not be null.
    Node* raw = node.get();
    raw->m_parent = nullptr;
    m_roots.push_back(std::move(node));
    raw->SetScene(this);
    raw->UpdateLive(true);
    return raw;
}

void Scene::AddRoots(std::vector<std::unique_ptr<Node>> nodes)
{
    // Bringing one root to life may destroy, reparent or move a later one, so weak handles are
    // kept and each is checked again before its turn.
    std::vector<Weak<Node>> added;
    for (auto& node : nodes)
    {
        Node* raw = node.get();
        raw->m_parent = nullptr;
        m_roots.push_back(std::move(node));
        raw->SetScene(this);
        added.emplace_back(raw);
    }
    for (auto& weak : added)
        if (Node* n = weak.Get(); n && n->GetScene() == this && !n->Parent())
            n->UpdateLive(true);
}

static Node* FindBelow(Node* node, const std::string& name, bool includeInactive)
{
    // An inactive node hides its whole subtree from the search, not just itself.
    if (!includeInactive && !node->ActiveInHierarchy())
        return nullptr;
    if (node->name == name)
        return node;
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindBelow(node->Child(i), name, includeInactive))
            return found;
    return nullptr;
}

Node* Scene::FindNode(const std::string& name, bool includeInactive) const
{
    for (auto& root : m_roots)
        if (Node* found = FindBelow(root.get(), name, includeInactive))
            return found;
    return nullptr;
}
} // namespace platform
