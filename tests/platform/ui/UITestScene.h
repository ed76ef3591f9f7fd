#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test
{
using namespace platform;

constexpr float DT = 1.0f / 64.0f;

// An engine with a screen of a chosen size and helpers to build UI and drive the pointer.
class UIScene : public testing::Test
{
  protected:
    void SetUp() override
    {
        SetScreen(540, 960);
    }
    void TearDown() override
    {
        SetScreen(540, 960);
    }

    static void SetScreen(int width, int height)
    {
        Screen::width = width;
        Screen::height = height;
    }

    // A root canvas with a scaler for the 1080 x 1920 reference resolution.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0)
    {
        Node* node = Node::Create(name);
        Canvas& canvas = node->AddComponent<Canvas>();
        canvas.m_sortOrder = sortOrder;
        node->AddComponent<CanvasScaler>();
        return canvas;
    }

    static RectTransform& MakeRect(Node& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta)
    {
        Node* node = Node::Create(name, &parent);
        RectTransform& rect = node->AddComponent<RectTransform>();
        rect.m_anchorMin = anchorMin;
        rect.m_anchorMax = anchorMax;
        rect.m_pivot = pivot;
        rect.m_anchoredPosition = anchoredPosition;
        rect.m_sizeDelta = sizeDelta;
        return rect;
    }

    // A centred element of the given size at a position from the canvas centre.
    static RectTransform& MakeBox(Node& parent, const std::string& name, Vector2 position, Vector2 size)
    {
        return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    // A button with an image, counting its presses into `presses`.
    static Button& MakeButton(Node& parent, const std::string& name, Vector2 position, Vector2 size, int& presses)
    {
        RectTransform& rect = MakeBox(parent, name, position, size);
        rect.GetNode().AddComponent<Image>();
        Button& button = rect.GetNode().AddComponent<Button>();
        button.m_onClick.AddListener(Callback<>::Lambda([&presses] { ++presses; }));
        return button;
    }

    void Press(Vector2 pixels)
    {
        Input::QueuePointer(Input::PointerAction::Press, pixels);
        m_engine.Tick(DT);
    }
    void Move(Vector2 pixels)
    {
        Input::QueuePointer(Input::PointerAction::Move, pixels);
        m_engine.Tick(DT);
    }
    void Release(Vector2 pixels)
    {
        Input::QueuePointer(Input::PointerAction::Release, pixels);
        m_engine.Tick(DT);
    }
    void Tap(Vector2 pixels)
    {
        Press(pixels);
        Release(pixels);
    }

    Engine m_engine;
};
} // namespace ui_test
