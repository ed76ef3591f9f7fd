/*
 * Turns the primary pointer into presses, releases and clicks on UI nodes, and builds the ordered
 * canvas and graphic lists behind drawing and hit testing. RootCanvases fixes the order, DrawList
 * walks it through UILayout, and raycasts read that list backwards, so what is drawn last is hit
 * first. InputLatched drives a frame: layout, then press, inside tracking and release. A press
 * leaves its node in m_pointerPress, and the later release compares against it to decide on a
 * click. Nodes and components are remembered through Weak references because handlers may remove
 * them.
 */
#include "UIEventSystem.h"

#include "Canvas.h"
#include "Graphic.h"
#include "RectTransform.h"
#include "Selectable.h"

#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace platform
{
namespace
{
// The nearest node at or above `from` with an active, enabled component of kind H.
template <class H> Node* FindHandlerNode(Node* from)
{
    // A node whose matching components are all disabled does not stop the climb. A null `from`
    // skips the loop, so a missed hit can be passed straight in.
    for (Node* n = from; n; n = n->Parent())
        for (size_t i = 0; i < n->ComponentCount(); ++i)
            if (Component* c = n->ComponentAt(i); c->IsActiveAndEnabled() && dynamic_cast<H*>(c))
                return n;
    return nullptr;
}

// Calls every active, enabled handler of kind H on the node; handlers may change the tree as they run.
template <class H, class F> void Execute(Node& node, F&& call)
{
    // The handlers are gathered before the first call, so one that adds or removes components
    // cannot upset the index loop.
    std::vector<Weak<Component>> handlers;
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (Component* c = node.ComponentAt(i); dynamic_cast<H*>(c))
            handlers.emplace_back(c);
    // Being enabled is tested just before each call, so a handler that an earlier one disabled or
    // destroyed is skipped.
    for (auto& weak : handlers)
        if (Component* c = weak.Get(); c && c->IsActiveAndEnabled())
            call(*dynamic_cast<H*>(c));
}

// Looks at this node alone, not its ancestors, and takes the first enabled match. Null gives null.
Selectable* SelectableOn(Node* node)
{
    if (!node)
        return nullptr;
    for (Selectable* s : node->GetComponents<Selectable>())
        if (s->IsActiveAndEnabled())
            return s;
    return nullptr;
}

Selectable* FindSelectable(Node* from)
{
    return SelectableOn(FindHandlerNode<Selectable>(from));
}

// Scene load order, then sibling indices from the root: the order in which root canvases tie.
std::vector<size_t> HierarchyKey(const Node& node)
{
    // A node with sibling index 2 under a root with index 0 in the first loaded scene collects {2,
    // 0, 0}, reversed to {0, 0, 2}. Vectors compare from the front, so the scene weighs most, and
    // a parent's key, being a prefix of its child's, sorts first.
    std::vector<size_t> key;
    for (const Node* n = &node; n; n = n->Parent())
        key.push_back(n->SiblingIndex());
    const auto scenes = Engine::Instance().LoadedScenes();
    // A scene missing from the list gets the list's size as its index and so sorts after every
    // loaded one.
    auto it = std::find(scenes.begin(), scenes.end(), node.GetScene());
    key.push_back(static_cast<size_t>(it - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

std::optional<Vector2> ResolveUITarget(const std::string& name)
{
    // Find is used rather than Get so that a lookup by name does not create the system.
    UIEventSystem* events = UIEventSystem::Find();
    return events ? events->ResolveTarget(name) : std::nullopt;
}
} // namespace

void UIEventSystem::AddReplayTargetResolver()
{
    Replay::AddTargetResolver(&ResolveUITarget);
}

UIEventSystem& UIEventSystem::Get()
{
    Engine& engine = Engine::Instance();
    if (UIEventSystem* events = engine.GetModule<UIEventSystem>())
        return *events;
    return engine.AddModule<UIEventSystem>();
}

UIEventSystem* UIEventSystem::Find()
{
    Engine* engine = Engine::TryInstance();
    return engine ? engine->GetModule<UIEventSystem>() : nullptr;
}

bool UIEventSystem::IsPointerOverUI()
{
    UIEventSystem* events = Find();
    if (!events)
        return false;
    // This casts afresh at the current mouse position, walking the canvases on each call; it does
    // not reuse the hit stored by the last press.
    const Vector3 p = Input::MousePosition();
    return events->Raycast({p.x, p.y}) != nullptr;
}

bool UIEventSystem::PressHitThisFrame(const Node& control)
{
    UIEventSystem* events = Find();
    Node* hit = events ? events->PressHitNode() : nullptr;
    return hit && hit->IsChildOf(&control);
}

void UIEventSystem::AddCanvas(Canvas& canvas)
{
    // Adding a canvas twice keeps one entry; a second would draw its graphics twice.
    for (auto& c : m_canvases)
        if (c.Get() == &canvas)
            return;
    m_canvases.emplace_back(&canvas);
}

void UIEventSystem::RemoveCanvas(Canvas& canvas)
{
    // Entries whose canvas is already gone are swept out on the same pass.
    std::erase_if(m_canvases, [&](const Weak<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UIEventSystem::RootCanvases() const
{
    struct Entry
    {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    // Each key is built once here, not in the comparison, which would climb the tree again and
    // again.
    std::vector<Entry> entries;
    for (const auto& weak : m_canvases)
        if (Canvas* c = weak.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas())
            entries.push_back({c, HierarchyKey(c->GetNode())});
    // With sort orders 0, 5 and 0, the two zeros come first, ordered between themselves by key,
    // and the 5 ends up last, on top.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->m_sortOrder != b.canvas->m_sortOrder)
            return a.canvas->m_sortOrder < b.canvas->m_sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries)
        out.push_back(e.canvas);
    return out;
}

void UIEventSystem::UpdateLayout()
{
    for (Canvas* canvas : RootCanvases())
        UILayout::LayoutTree(*canvas);
}

std::vector<UIDrawItem> UIEventSystem::DrawList() const
{
    std::vector<UIDrawItem> out;
    for (Canvas* canvas : RootCanvases())
    {
        const Matrix4 toScreen = UILayout::CanvasToScreen(canvas);
        UILayout::Traverse(*canvas, [&](Node& node, const UIFrame& frame) {
            // Returning leaves only this callback: a node without a RectTransform draws nothing
            // itself, but its children are still visited.
            if (!node.GetComponent<RectTransform>())
                return;
            for (Graphic* graphic : node.GetComponents<Graphic>())
                if (graphic->IsActiveAndEnabled())
                    out.push_back({graphic, frame.rect, toScreen * frame.toCanvas});
        });
    }
    return out;
}

std::vector<Graphic*> UIEventSystem::RaycastAll(Vector2 pixels) const
{
    std::vector<Graphic*> hits;
    for (const UIDrawItem& item : DrawList())
    {
        if (!item.graphic->IsRaycastable())
            continue;
        // The pixel is taken into the graphic's own space, so a rotated or scaled graphic is
        // tested against its plain rectangle. A graphic squashed to a line has no inverse and
        // cannot be hit.
        auto local = UILayout::ScreenToLocal(item.toScreen, pixels);
        if (local && item.rect.Contains(*local))
            hits.push_back(item.graphic);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UIEventSystem::Raycast(Vector2 pixels) const
{
    auto hits = RaycastAll(pixels);
    return hits.empty() ? nullptr : hits.front();
}

Node* UIEventSystem::HitNode(Vector2 position) const
{
    Graphic* hit = Raycast(position);
    return hit ? &hit->GetNode() : nullptr;
}

Selectable* UIEventSystem::CurrentSelected() const
{
    return m_selected.Get();
}

Node* UIEventSystem::CurrentSelectedNode() const
{
    Selectable* s = m_selected.Get();
    return s ? &s->GetNode() : nullptr;
}

void UIEventSystem::SetSelected(Selectable* selectable)
{
    m_selected = Weak<Selectable>(selectable);
}

Node* UIEventSystem::PressHitNode() const
{
    // The hit node is kept after its frame ends, so the stored frame number decides whether it
    // still counts.
    return m_pressFrame == Time::frameCount ? m_pressHit.Get() : nullptr;
}

std::optional<Vector2> UIEventSystem::ResolveTarget(const std::string& name) const
{
    // Two candidates are kept: if a label and a button share the name, the button's centre wins
    // even when the label is drawn above it.
    std::optional<Vector2> control, any;
    for (Canvas* canvas : RootCanvases())
    {
        const Matrix4 toScreen = UILayout::CanvasToScreen(canvas);
        UILayout::Traverse(*canvas, [&](Node& node, const UIFrame& frame) {
            if (!node.MatchesNameOrPath(name) || !node.GetComponent<RectTransform>())
                return;
            // Later in draw order is on top, so a later match replaces an earlier one.
            const Vector2 centre = UILayout::Apply(toScreen * frame.toCanvas, frame.rect.Center());
            any = centre;
            if (SelectableOn(&node))
                control = centre;
        });
    }
    return control ? control : any;
}

void UIEventSystem::InputLatched()
{
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);
    // The flag outlives the release frame, so code running then can still ask where the press
    // began.
    if (!down && !held && !up)
        m_pressBeganOverUI = false;
    UpdateLayout();
    const Vector3 p = Input::MousePosition();
    const Vector2 position(p.x, p.y);
    // A press and release latched in one frame run both handlers, in this order, because the
    // release needs the node stored by the press.
    if (down)
        HandlePress(position);
    // Tracking comes before the release, which forgets the pressed selectable; m_pointerInside is
    // thus current when the pointer-up handlers run.
    if (held || up)
        TrackPointerInside(position);
    if (up)
        HandleRelease(position);
}

void UIEventSystem::HandlePress(Vector2 position)
{
    Node* hit = HitNode(position);
    m_pressHit = Weak<Node>(hit);
    m_pressFrame = Time::frameCount;
    m_pressBeganOverUI = hit != nullptr;
    m_pressPosition = position;

    // A press anywhere but on the selected control clears the selection; a selectable may then take it.
    if (FindSelectable(hit) != CurrentSelected())
        SetSelected(nullptr);

    // Held weakly because the handlers below may destroy either node.
    Weak<Node> hitWeak(hit);
    Weak<Node> downNode(FindHandlerNode<PointerDownHandler>(hit));
    PointerEventData data{position, position, hitWeak, downNode, 0};
    if (Node* n = downNode.Get())
        Execute<PointerDownHandler>(*n, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // When no node hears the press, or the one that did is gone by now, the nearest click handler
    // holds it instead, so a node that handles only clicks can still be clicked.
    Node* pressNode = downNode.Get();
    if (!pressNode)
        pressNode = FindHandlerNode<PointerClickHandler>(hitWeak.Get());
    m_pointerPress = Weak<Node>(pressNode);
    m_pressedSelectable = Weak<Selectable>(SelectableOn(pressNode));
}

void UIEventSystem::TrackPointerInside(Vector2 position)
{
    Selectable* pressed = m_pressedSelectable.Get();
    if (!pressed)
        return;
    // Dragging off a pressed button makes this false, and dragging back makes it true again. A hit
    // on a child counts too, as FindSelectable climbs from it.
    pressed->m_pointerInside = FindSelectable(HitNode(position)) == pressed;
}

void UIEventSystem::HandleRelease(Vector2 position)
{
    Weak<Node> hit(HitNode(position));
    // The press is copied and cleared before any handler runs, so PointerPress() already gives
    // nullptr inside them.
    Weak<Node> pressNode = m_pointerPress;
    m_pointerPress.Reset();
    m_pressedSelectable.Reset();
    PointerEventData data{position, m_pressPosition, hit, pressNode, 0};
    // The node that took the press hears the release wherever the pointer is now.
    if (Node* n = pressNode.Get())
        Execute<PointerUpHandler>(*n, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Fetched again, since a pointer-up handler may have destroyed the node. Pressing one button
    // and releasing over another clicks neither.
    Node* pressed = pressNode.Get();
    if (pressed && FindHandlerNode<PointerClickHandler>(hit.Get()) == pressed)
        Execute<PointerClickHandler>(*pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}
} // namespace platform
