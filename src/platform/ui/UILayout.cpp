/*
 * Works out where UI nodes lie by handing each node's UIFrame down to its children. Place settles
 * one node; Visit applies it to a whole tree, and Resolve to the chain of ancestors above a single
 * node. Both go parents first, because a child's rectangle depends on its parent's. A layout group
 * has to run before its children are placed: Visit runs it from the parent, whereas Resolve asks
 * Place to do so from the child.
 */
#include "UILayout.h"

#include "Canvas.h"
#include "LayoutGroup.h"
#include "RectTransform.h"
#include "SafeArea.h"

#include "platform/input/Input.h"
#include "platform/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace platform
{
namespace
{
Matrix4 LocalMatrix(const Node& node)
{
    return math::TRS(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
}

bool Drives(const LayoutGroup* group)
{
    return group && group->IsActiveAndEnabled();
}
} // namespace

Vector2 UILayout::Apply(const Matrix4& m, Vector2 p)
{
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// Removes the translation, then inverts the 2x2 part. With scale 2 and translation (100, 50),
// pixel (140, 70) becomes (40, 20), det is 4, and the result is (20, 10).
std::optional<Vector2> UILayout::ScreenToLocal(const Matrix4& m, Vector2 pixels)
{
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f)
        return std::nullopt;
    const Vector2 p(pixels.x - m[3][0], pixels.y - m[3][1]);
    return Vector2((d * p.x - c * p.y) / det, (a * p.y - b * p.x) / det);
}

Canvas* UILayout::RootCanvasOn(const Node& node)
{
    for (Canvas* canvas : node.GetComponents<Canvas>())
        if (canvas->IsEnabled() && canvas->IsRootCanvas())
            return canvas;
    return nullptr;
}

// Scales first, then moves the origin to the screen's middle: on a 1920x1080 screen at scale 2,
// canvas point (10, 0) lands on pixel (980, 540).
Matrix4 UILayout::CanvasToScreen(const Canvas* canvas)
{
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Vector3 centre(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f);
    return glm::scale(glm::translate(Matrix4(1.0f), centre), Vector3(scale, scale, 1.0f));
}

UIRect UILayout::CanvasRect(const Canvas* canvas)
{
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Vector2 size(static_cast<float>(Screen::width) / scale, static_cast<float>(Screen::height) / scale);
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

UIFrame UILayout::Place(Node& node, const UIFrame& parent, bool runParentGroup)
{
    if (Canvas* canvas = RootCanvasOn(node))
    {
        // A root canvas starts a new space, so the parent's frame is ignored.
        canvas->ApplyNodeTransform();
        UIFrame frame{Matrix4(1.0f), CanvasRect(canvas), canvas};
        if (RectTransform* rect = node.GetComponent<RectTransform>())
            rect->DriveFromCanvas(frame.rect);
        return frame;
    }
    RectTransform* rect = node.GetComponent<RectTransform>();
    // Without a RectTransform the node still passes on its transform, but its children are laid
    // out against the full canvas rectangle.
    if (!rect)
        return {parent.toCanvas * LocalMatrix(node), CanvasRect(parent.canvas), parent.canvas};

    bool driven = false;
    Node* parentNode = node.Parent();
    auto* group = parentNode ? parentNode->GetComponent<LayoutGroup>() : nullptr;
    if (Drives(group))
    {
        // Visit passes false, having already run the group when it handled the parent.
        if (runParentGroup)
            group->SetLayout(parent.rect);
        driven = true;
    }
    if (auto* safeArea = node.GetComponent<SafeArea>(); safeArea && safeArea->IsActiveAndEnabled())
    {
        safeArea->Fit(parent);
        driven = true;
    }
    // The local matrix is read after this call, so that changes made to the node's transform
    // during layout are included.
    rect->Reconcile(parent.rect, driven);
    return {parent.toCanvas * LocalMatrix(node), rect->RectFromSize(), parent.canvas};
}

UIFrame UILayout::Resolve(Node& node)
{
    std::vector<Node*> chain;
    // The climb stops at the nearest root canvas, which Place can settle without a parent; the
    // chain is then replayed from the top down.
    for (Node* n = &node; n; n = n->Parent())
    {
        chain.push_back(n);
        if (RootCanvasOn(*n))
            break;
    }
    // Above every canvas the screen itself, at scale 1, is the parent.
    UIFrame frame{Matrix4(1.0f), CanvasRect(nullptr), nullptr};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = Place(**it, frame, true);
    return frame;
}

void UILayout::Visit(Node& node, const UIFrame& parent, const Visitor& visit)
{
    UIFrame frame = Place(node, parent, false);
    if (visit)
        visit(node, frame);
    // The group runs once per node, after the visit and before any child is placed.
    if (auto* group = node.GetComponent<LayoutGroup>(); Drives(group))
        group->SetLayout(frame.rect);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* child = node.Child(i); child->ActiveInHierarchy())
            Visit(*child, frame, visit);
}

void UILayout::Traverse(Canvas& canvas, const Visitor& visit)
{
    Visit(canvas.GetNode(), {}, visit);
}

void UILayout::LayoutTree(Canvas& canvas)
{
    // A null visitor lays out without reporting; Visit checks for it.
    Traverse(canvas, nullptr);
}
} // namespace platform
