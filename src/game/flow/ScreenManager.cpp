/*
 * Creates pages from templates under the root canvas and keeps weak references to them on a stack.
 * Pushing and replacing create the new page first, so a failed template leaves the stack as it
 * was. DoScreenSwap then hides the outgoing page and destroys the pages queued for removal. A page
 * that was pushed over stays hidden on the stack until PopScreen uncovers it. SetRootCanvas has to
 * come before the first page, because new pages take the canvas as their parent.
 */
#include "ScreenManager.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Resources.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace VXUserInterface
{
void ScreenManager::SetRootCanvas(platform::Canvas* canvas)
{
    m_canvas = canvas;
    // The scaler is looked up on the canvas's own node; a null canvas clears both references.
    m_canvasScaler = canvas ? canvas->GetNode().GetComponent<platform::CanvasScaler>() : nullptr;
}

platform::Vector2 ScreenManager::GetCanvasRefResolution() const
{
    platform::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler ? scaler->m_referenceResolution : platform::Vector2(0, 0);
}

// The canvas rectangle's present size, or zero when the canvas or its rectangle is missing.
platform::Vector2 ScreenManager::GetCanvasResolution() const
{
    platform::Canvas* canvas = m_canvas.Get();
    if (!canvas)
        return {0, 0};
    auto* rect = canvas->GetNode().GetComponent<platform::RectTransform>();
    return rect ? rect->Size() : platform::Vector2(0, 0);
}

Screen* ScreenManager::GetCurrentScreen() const
{
    // Null can also mean that the top page was destroyed elsewhere while its entry remained.
    return m_screenStack.empty() ? nullptr : m_screenStack.back().Get();
}

Screen* ScreenManager::GetScreenModel(const std::string& screenDir)
{
    platform::Canvas* canvas = m_canvas.Get();
    platform::Node* node = platform::Resources::Instantiate(screenDir, canvas ? &canvas->GetNode() : nullptr, false);
    if (!node)
        return nullptr;
    Screen* screen = node->GetComponent<Screen>();
    if (!screen)
    {
        platform::Log::Error("Template \"" + screenDir + "\" has no Screen component at its root");
        // Without a Screen the stack could not track this node, so it is removed at once and the
        // caller gets null.
        platform::DestroyImmediate(node);
    }
    return screen;
}

// Only takes the entry off; hiding or destroying the page is left to the caller. Null means an
// empty stack or a page that no longer exists.
Screen* ScreenManager::Pop()
{
    if (m_screenStack.empty())
        return nullptr;
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

Screen* ScreenManager::PushScreen(const std::string& screenDir, bool pushBehind)
{
    // A template that fails to load leaves the stack as it was rather than hiding the screen in use.
    Screen* instance = GetScreenModel(screenDir);
    if (!instance)
        return nullptr;
    Screen* previous = GetCurrentScreen();
    m_screenStack.emplace_back(instance);
    // Takes over the old page's position among the canvas's children instead of the one it was
    // created at.
    if (pushBehind && previous)
        instance->GetNode().SetSiblingIndex(previous->GetNode().SiblingIndex());
    DoScreenSwap(previous, instance);
    return instance;
}

Screen* ScreenManager::PushScreen(const platform::TemplateRef& screen, bool pushBehind)
{
    return PushScreen(screen.path, pushBehind);
}

Screen* ScreenManager::ReplaceScreen(const std::string& screenDir, bool pushBehind)
{
    Screen* instance = GetScreenModel(screenDir);
    if (!instance)
        return nullptr;
    Screen* previous = Pop();
    if (pushBehind && previous)
        instance->GetNode().SetSiblingIndex(previous->GetNode().SiblingIndex());
    // Queued here and destroyed by the swap below, after it has been hidden.
    if (previous)
        m_screensToDestory.emplace_back(previous);
    m_screenStack.emplace_back(instance);
    DoScreenSwap(previous, instance);
    return instance;
}

Screen* ScreenManager::ReplaceScreen(const platform::TemplateRef& screen, bool pushBehind)
{
    return ReplaceScreen(screen.path, pushBehind);
}

// Keeps the lowest `stackLevel` entries and puts the new page above them. With four pages and a
// level of 1, three are popped and the stack ends with two; a negative level counts as 0.
Screen* ScreenManager::ReplaceScreenAtStackLevel(const platform::TemplateRef& screen, int stackLevel)
{
    Screen* instance = GetScreenModel(screen.path);
    if (!instance)
        return nullptr;
    // Read before the popping starts, since the swap has to hide the page that was on top.
    Screen* top = GetCurrentScreen();
    while (static_cast<int>(m_screenStack.size()) > std::max(stackLevel, 0))
        if (Screen* popped = Pop())
            m_screensToDestory.emplace_back(popped);
    m_screenStack.emplace_back(instance);
    DoScreenSwap(top, instance);
    return instance;
}

void ScreenManager::ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel)
{
    ReplaceScreenAtStackLevel(platform::TemplateRef{screenDir}, stackLevel);
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& screenDir)
{
    return ReplaceScreenAtStackLevel(platform::TemplateRef{screenDir}, 0);
}

Screen* ScreenManager::ReplaceAllScreens(const platform::TemplateRef& screen)
{
    return ReplaceScreenAtStackLevel(screen, 0);
}

void ScreenManager::PopScreen()
{
    // Popping the last screen would leave nothing on show; the stack keeps it.
    if (m_screenStack.size() < 2)
    {
        platform::Log::Error("PopScreen needs at least two screens on the stack; it holds " +
                             std::to_string(m_screenStack.size()));
        return;
    }
    Screen* popped = Pop();
    Screen* top = GetCurrentScreen();
    // Must be queued before the swap, which empties the queue; otherwise the page would stay
    // hidden until a later swap.
    if (popped)
        m_screensToDestory.emplace_back(popped);
    DoScreenSwap(popped, top);
    // The uncovered screen shows again: it was hidden only because something covered it.
    if (top)
        top->GetNode().SetActive(true);
}

void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* /*newScreen*/)
{
    // The incoming screen is left as its template made it; only the outgoing one is hidden.
    if (prevScreen)
        prevScreen->GetNode().SetActive(false);
    // Pages that something else has already destroyed come back as null and are skipped.
    for (auto& screen : m_screensToDestory)
        if (Screen* s = screen.Get())
            platform::Destroy(&s->GetNode());
    m_screensToDestory.clear();
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::ScreenManager)
