/*
 * Implements a scene tree in which nodes own their children and components, and world transforms
 * are worked out through the parent chain on request, with no cached copy. Activity has two forms:
 * ActiveInHierarchy reads the current flags up the tree, while m_live records the state the
 * lifecycle was last driven to. SetActive, SetParent and AddChild end in UpdateLive, which runs
 * the component callbacks and then carries the change down to the children. Moves settle owner,
 * scene and pose before that step, because callbacks may read or change the tree.
 */
#include "Node.h"

#include "Engine.h"
#include "Scene.h"

#include <algorithm>

#include <cassert>

namespace platform
{
Node::Node(std::string nodeName) : name(std::move(nodeName))
{
}

Node::~Node()
{
    // Clearing by hand destroys the descendants before this node's own components; the implicit
    // member order would do the reverse.
    m_children.clear();
    m_components.clear();
}

Node* Node::Create(std::string nodeName, Node* parent)
{
    auto node = std::make_unique<Node>(std::move(nodeName));
    // The node's local pose is kept, so a new child sits at its parent's origin. The tree owns the
    // node and the caller gets a borrowed pointer.
    if (parent)
        return parent->AddChild(std::move(node), false);
    return Engine::Instance().ActiveScene()->AddRoot(std::move(node));
}

std::unique_ptr<Node> Node::CreateDetached(std::string nodeName)
{
    return std::make_unique<Node>(std::move(nodeName));
}

// Walks the flags instead of reading m_live, so while an activation is spreading down, a child can
// already count as active before its own callbacks have run.
bool Node::ActiveInHierarchy() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_activeSelf || n->m_destroying)
            return false;
    return m_scene != nullptr;
}

void Node::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    // A root has no parent to hold it back, so it passes true; UpdateLive still tests m_scene,
    // which keeps a detached node from going live.
    UpdateLive(m_parent ? m_parent->m_live : true);
}

void Node::SetScene(Scene* scene)
{
    m_scene = scene;
    for (auto& child : m_children)
        child->SetScene(scene);
}

void Node::ActivateComponent(Component& c)
{
    // Awake runs once, on first activation, even for a disabled component. The flag is set first
    // so that a nested activation from inside Awake cannot run it again.
    if (!c.m_awoken)
    {
        c.m_awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled or destroyed the component or switched the node
    // off. m_enableCalled pairs each OnEnable with one OnDisable.
    if (m_live && c.m_enabled && !c.m_enableCalled && !c.m_destroyed)
    {
        c.m_enableCalled = true;
        c.OnEnable();
        if (!c.m_started)
            Engine::Instance().QueueStart(c);
    }
}

void Node::DeactivateComponent(Component& c)
{
    if (c.m_enableCalled)
    {
        c.m_enableCalled = false;
        c.OnDisable();
    }
}

void Node::UpdateLive(bool parentLive)
{
    bool live = parentLive && m_activeSelf && m_scene && !m_destroying;
    if (live == m_live)
        return;
    // Stored before any callback, so a nested call sees the new state and returns early when
    // nothing differs.
    m_live = live;
    Engine::BusyScope busy;
    Weak<Node> self(this);
    if (live)
    {
        // Indexing tolerates components added by a callback, where iterators could dangle. The
        // m_live test stops the loop once a callback switches the node off again.
        for (size_t i = 0; i < m_components.size() && m_live; ++i)
            ActivateComponent(*m_components[i]);
    }
    else
    {
        // May be null, in which case the components still get OnDisable and only the routine stop
        // is skipped.
        Engine* engine = Engine::TryInstance();
        for (size_t i = 0; i < m_components.size(); ++i)
        {
            DeactivateComponent(*m_components[i]);
            // Routines end with their node's activity.
            if (engine && self)
                engine->Routines().StopAll(m_components[i].get());
            if (!self)
                return;
        }
    }
    if (!self)
        return;
    // Children may be re-parented or destroyed by the callbacks above.
    std::vector<Weak<Node>> children;
    children.reserve(m_children.size());
    for (auto& child : m_children)
        children.emplace_back(child.get());
    // A child that left during the callbacks is skipped. The current m_live is passed, not the
    // local value, because a callback may have flipped it since.
    for (auto& child : children)
        if (Node* c = child.Get(); c && c->m_parent == this)
            c->UpdateLive(m_live);
}

Vector3 Node::LocalEulerAngles() const
{
    return math::ToEuler(m_localRotation);
}
void Node::SetLocalEulerAngles(const Vector3& degrees)
{
    m_localRotation = math::Euler(degrees);
}

Matrix4 Node::LocalToWorldMatrix() const
{
    // The node's own transform applies first and the parent's after it, hence the parent matrix on
    // the left. The cost grows with depth.
    Matrix4 local = math::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

Matrix4 Node::WorldToLocalMatrix() const
{
    // Needs an invertible matrix, so no scale on the chain may be zero.
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Node::Position() const
{
    // Only the ancestors matter here: under an unrotated parent at (10,0,0) with scale 2, local
    // (1,0,0) gives (12,0,0).
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quaternion Node::Rotation() const
{
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}
Vector3 Node::EulerAngles() const
{
    return math::ToEuler(Rotation());
}
Vector3 Node::LossyScale() const
{
    // Multiplies axis by axis and ignores rotation, so it is exact only while rotations keep the
    // axes aligned.
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

void Node::SetPosition(const Vector3& p)
{
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
}

void Node::SetRotation(const Quaternion& q)
{
    Quaternion world = glm::normalize(q);
    // Takes the parent's rotation out of the world one: with the parent at yaw 90 and a target of
    // yaw 120, the local yaw becomes 30.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * world) : world;
}

void Node::SetEulerAngles(const Vector3& degrees)
{
    SetRotation(math::Euler(degrees));
}

void Node::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    SetPosition(p);
    SetRotation(q);
}

Vector3 Node::TransformPoint(const Vector3& p) const
{
    // The w of 1 lets translation apply; TransformVector uses 0 to leave it out.
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Node::InverseTransformPoint(const Vector3& p) const
{
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Node::TransformDirection(const Vector3& d) const
{
    return Rotation() * d;
}
Vector3 Node::InverseTransformDirection(const Vector3& d) const
{
    return glm::inverse(Rotation()) * d;
}
Vector3 Node::TransformVector(const Vector3& v) const
{
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Node::Right() const
{
    return Rotation() * Vector3(1, 0, 0);
}
Vector3 Node::Up() const
{
    return Rotation() * Vector3(0, 1, 0);
}
Vector3 Node::Forward() const
{
    return Rotation() * Vector3(0, 0, 1);
}

void Node::Translate(const Vector3& delta, bool worldSpace)
{
    if (worldSpace)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Node::Rotate(const Vector3& eulerDegrees, bool worldSpace)
{
    // Multiplying on the left turns about world axes, on the right about the node's own axes.
    Quaternion q = math::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        m_localRotation = glm::normalize(m_localRotation * q);
}

void Node::LookAt(const Vector3& worldTarget, const Vector3& up)
{
    Vector3 dir = worldTarget - Position();
    // A target at the node's own position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) > math::EPSILON)
        SetRotation(math::LookRotation(dir, up));
}

Node* Node::Root()
{
    Node* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return n;
}

std::vector<Node*> Node::Children() const
{
    std::vector<Node*> out;
    out.reserve(m_children.size());
    for (auto& c : m_children)
        out.push_back(c.get());
    return out;
}

// Each pass matches one name among the direct children: "A/B" looks for A, then for B under it.
// Only the first sibling with a matching name is followed, with no backtracking. An empty step, as
// in "A//B" or "A/", gives nullptr.
Node* Node::Find(const std::string& path) const
{
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size())
    {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty())
            return nullptr;
        const Node* next = nullptr;
        for (auto& child : current->m_children)
        {
            if (child->name == part && !child->m_destroying)
            {
                next = child.get();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(const std::string& childName) const
{
    // Each child is tested before its own subtree, and that subtree before the next sibling.
    // Inactive nodes match too.
    for (auto& child : m_children)
    {
        if (child->name == childName)
            return child.get();
        if (Node* found = child->FindDeep(childName))
            return found;
    }
    return nullptr;
}

std::string Node::Path() const
{
    return m_parent ? m_parent->Path() + "/" + name : name;
}

bool Node::IsChildOf(const Node* ancestor) const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (n == ancestor)
            return true;
    return false;
}

bool Node::MatchesNameOrPath(const std::string& nameOrPath) const
{
    if (nameOrPath.find('/') == std::string::npos)
        return name == nameOrPath;
    const std::string path = Path();
    if (path == nameOrPath)
        return true;
    // For the path "Room/Props/Top" (14 characters), "Props/Top" (9) is compared from index 5 and
    // index 4 is '/', so it matches; "rops/Top" fails because 'P' precedes it. The strict size
    // test keeps that last index in range.
    return path.size() > nameOrPath.size() &&
           path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
           path[path.size() - nameOrPath.size() - 1] == '/';
}

// The child must belong to this node. Its m_scene and m_live are left alone for the attaching call
// to update, so a move between live parents triggers no OnDisable or OnEnable.
std::unique_ptr<Node> Node::ReleaseChild(Node* child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto& c) { return c.get() == child; });
    assert(it != m_children.end());
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

// The caller takes ownership, and dropping the result deletes the node. Returns nullptr when
// neither a parent nor a scene's root list holds it.
std::unique_ptr<Node> Node::Detach()
{
    if (m_parent)
        return m_parent->ReleaseChild(this);
    if (m_scene)
    {
        auto& roots = m_scene->m_roots;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == this; });
        if (it != roots.end())
        {
            std::unique_ptr<Node> owned = std::move(*it);
            roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    if (parent == m_parent)
        return;
    if (parent && parent->IsChildOf(this))
        return; // would make a cycle
    // The world pose must be read before Detach clears m_parent, after which these calls would
    // return local values.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    Scene* scene = m_scene;
    std::unique_ptr<Node> self = Detach();
    if (!self)
        return;
    if (parent)
    {
        parent->m_children.push_back(std::move(self));
        m_parent = parent;
        SetScene(parent->m_scene);
    }
    else
    {
        // With no new parent the node becomes a root of the scene it was in, or of the active
        // scene if it had none.
        Scene* target = scene ? scene : Engine::Instance().ActiveScene();
        target->m_roots.push_back(std::move(self));
        SetScene(target);
    }
    if (worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // Divides out the parent's scale: world 6 under a parent of 2 gives local 3. A zero parent
        // axis gives 0 instead of a division by zero.
        m_localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
    }
    UpdateLive(parent ? parent->m_live : m_scene != nullptr);
}

Node* Node::AddChild(std::unique_ptr<Node> child, bool worldPositionStays)
{
    Node* raw = child.get();
    // The incoming node has no parent yet, so its local pose is its world pose. Scale is not
    // adjusted here, unlike in SetParent.
    Vector3 worldPos = raw->m_localPosition;
    Quaternion worldRot = raw->m_localRotation;
    m_children.push_back(std::move(child));
    raw->m_parent = this;
    raw->SetScene(m_scene);
    if (worldPositionStays)
    {
        raw->SetPosition(worldPos);
        raw->SetRotation(worldRot);
    }
    raw->UpdateLive(m_live);
    return raw;
}

size_t Node::SiblingIndex() const
{
    const auto& list = m_parent ? m_parent->m_children : (m_scene ? m_scene->m_roots : m_children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index)
{
    auto* list = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!list)
        return;
    size_t current = SiblingIndex();
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Larger
    // values are clamped to the end.
    index = std::min(index, list->size() - 1);
    auto owned = std::move((*list)[current]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(current));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Node::SetAsLastSibling()
{
    auto* list = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (list)
        SetSiblingIndex(list->size() - 1);
}

Component& Node::AddComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    ref.m_node = this;
    m_components.push_back(std::move(component));
    // The owner is set and the component registered before activation, so Awake can already use
    // its node. On a node that is not live, Awake waits for UpdateLive.
    Engine::Instance().RegisterComponent(ref);
    if (m_live)
    {
        Engine::BusyScope busy;
        ActivateComponent(ref);
    }
    return ref;
}

static Node* FindIn(Node* node, const std::string& nodeName)
{
    // An inactive node makes its whole subtree inactive, so the search can stop here.
    if (!node->ActiveInHierarchy())
        return nullptr;
    if (node->name == nodeName)
        return node;
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindIn(node->Child(i), nodeName))
            return found;
    return nullptr;
}

Node* Node::FindByName(const std::string& nameOrPath)
{
    Engine& engine = Engine::Instance();
    size_t slash = nameOrPath.find('/');
    for (Scene* scene : engine.LoadedScenes())
    {
        for (Node* root : scene->Roots())
        {
            if (slash != std::string::npos)
            {
                // The first name must be a root and the rest is resolved by Find. If that fails,
                // later roots of the same name are still tried.
                if (root->name == nameOrPath.substr(0, slash) && root->ActiveInHierarchy())
                    if (Node* found = root->Find(nameOrPath.substr(slash + 1)); found && found->ActiveInHierarchy())
                        return found;
            }
            else if (Node* found = FindIn(root, nameOrPath))
                return found;
        }
    }
    return nullptr;
}

static void CollectTagged(Node* node, const std::string& tag, std::vector<Node*>& out)
{
    if (!node->ActiveInHierarchy())
        return;
    if (node->tag == tag)
        out.push_back(node);
    for (size_t i = 0; i < node->ChildCount(); ++i)
        CollectTagged(node->Child(i), tag, out);
}

Node* Node::FindWithTag(const std::string& tag)
{
    // Collects every match before taking the first, so it costs a full walk of the loaded scenes.
    auto all = FindNodesWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Node::FindNodesWithTag(const std::string& tag)
{
    std::vector<Node*> out;
    for (Scene* scene : Engine::Instance().LoadedScenes())
        for (Node* root : scene->Roots())
            CollectTagged(root, tag, out);
    return out;
}

void Destroy(Node* node)
{
    if (node)
        Engine::Instance().MarkForDestroy(node);
}

void Destroy(Component* component)
{
    if (component)
        Engine::Instance().MarkForDestroy(component);
}

void DestroyImmediate(Node* node)
{
    if (node)
        Engine::Instance().DestroyNow(node);
}

void DestroyImmediate(Component* component)
{
    if (component)
        Engine::Instance().DestroyNow(component);
}

void DontDestroyOnLoad(Node* node)
{
    // Passes the root because a child is owned by its parent and would go with it.
    if (node)
        Engine::Instance().KeepAcrossLoads(node->Root());
}
} // namespace platform
