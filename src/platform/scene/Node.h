#pragma once

#include "Object.h"

#include "platform/math/Math.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform
{
class Component;
class Scene;

// A scene node: identity, activity, transform, hierarchy and components.
class Node final : public Object
{
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // A new live node: a root of the active scene, or a child of parent.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A node outside every scene; it runs no lifecycle until attached.
    static std::unique_ptr<Node> CreateDetached(std::string name);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Activity
    bool ActiveSelf() const
    {
        return m_activeSelf;
    }
    // Active itself, under active parents, in a scene and not being destroyed (lifecycle may still be pending).
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    Scene* GetScene() const
    {
        return m_scene;
    }
    bool IsMarkedForDestroy() const
    {
        return m_destroyMarked;
    }
    bool CompareTag(const std::string& t) const
    {
        return tag == t;
    }

    // Transform, local
    const Vector3& LocalPosition() const
    {
        return m_localPosition;
    }
    const Quaternion& LocalRotation() const
    {
        return m_localRotation;
    }
    const Vector3& LocalScale() const
    {
        return m_localScale;
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& p)
    {
        m_localPosition = p;
    }
    void SetLocalRotation(const Quaternion& q)
    {
        m_localRotation = glm::normalize(q);
    }
    void SetLocalScale(const Vector3& s)
    {
        m_localScale = s;
    }
    void SetLocalEulerAngles(const Vector3& degrees);

    // Transform, world
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const; // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const; // rotation and scale
    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

    // Hierarchy
    Node* Parent() const
    {
        return m_parent;
    }
    Node* Root();
    size_t ChildCount() const
    {
        return m_children.size();
    }
    Node* Child(size_t index) const
    {
        return m_children[index].get();
    }
    std::vector<Node*> Children() const;
    // A descendant by "A/B/C" path of child names; nullptr when any step is missing.
    Node* Find(const std::string& path) const;
    // The first descendant (depth first) with this name.
    Node* FindDeep(const std::string& childName) const;
    std::string Path() const; // names from the root, joined with '/'
    // True for its own name, or for a path that ends its Path() at a '/' boundary ("Props/Top").
    bool MatchesNameOrPath(const std::string& nameOrPath) const;
    bool IsChildOf(const Node* ancestor) const; // true for the node itself too
    void SetParent(Node* parent, bool worldPositionStays = true);
    Node* AddChild(std::unique_ptr<Node> child, bool worldPositionStays = false);
    // Releases this node from its owner, so it can be moved into another.
    std::unique_ptr<Node> Detach();
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling()
    {
        SetSiblingIndex(0);
    }
    void SetAsLastSibling();

    // Components
    template <class T, class... A> T& AddComponent(A&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const
    {
        return m_components.size();
    }
    Component* ComponentAt(size_t index) const
    {
        return m_components[index].get();
    }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Global look-ups over loaded scenes (active nodes only).
    static Node* FindByName(const std::string& nameOrPath);
    static Node* FindWithTag(const std::string& tag);
    static std::vector<Node*> FindNodesWithTag(const std::string& tag);

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    void SetScene(Scene* scene);
    void UpdateLive(bool parentLive);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    std::unique_ptr<Node> ReleaseChild(Node* child);

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1.0f};
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_live = false;
    bool m_destroyMarked = false;
    bool m_destroying = false;
};

// Marks for destruction at the end of the frame.
void Destroy(Node* node);
void Destroy(Component* component);
void DestroyImmediate(Node* node);
void DestroyImmediate(Component* component);
// Keeps the node's root alive across single-mode scene loads.
void DontDestroyOnLoad(Node* node);
} // namespace platform

#include "Component.h"

namespace platform
{
template <class T, class... A> T& Node::AddComponent(A&&... args)
{
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return ref;
}

template <class T> T* Node::GetComponent() const
{
    for (const auto& c : m_components)
    {
        // A final type is matched by its exact type, far cheaper than a cast that fails (the physics asks every
        // collider's node and ancestors for a Rigidbody before each step).
        if constexpr (std::is_final_v<T>)
        {
            const Component& component = *c; // clang warns when typeid's operand itself makes a call
            if (typeid(component) == typeid(T) && !c->m_destroyed)
                return static_cast<T*>(c.get());
        }
        else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed)
            return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed)
            out.push_back(t);
    return out;
}

template <class T> T* Node::GetComponentInParent(bool includeInactive) const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (includeInactive || n->ActiveInHierarchy())
            if (T* t = n->GetComponent<T>())
                return t;
    return nullptr;
}

template <class T> T* Node::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& child : m_children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy())
        return out;
    out = GetComponents<T>();
    for (const auto& child : m_children)
    {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}
} // namespace platform
