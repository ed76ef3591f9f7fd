/*
 * Declares the page stack and the calls that grow, replace and shrink it. A page is given by
 * template path or by TemplateRef, and both forms end in the same code. Canvas and pages are held
 * weakly, so this class does not keep them alive and readers must allow for null.
 */
#pragma once

#include "Screen.h"

#include "core/SceneSingleton.h"
#include "platform/data/TemplateRef.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

#include <string>
#include <vector>

namespace VXUserInterface
{
// The stack of full-screen pages under the root canvas: only the top one is active.
class ScreenManager final : public VXCore::SceneSingleton<ScreenManager>
{
  public:
    void SetRootCanvas(platform::Canvas* canvas);
    platform::Canvas* GetCanvas() const
    {
        return m_canvas.Get();
    }
    platform::Vector2 GetCanvasRefResolution() const;
    platform::Vector2 GetCanvasResolution() const;
    const std::vector<platform::Weak<Screen>>& GetScreenStack() const
    {
        return m_screenStack;
    }
    // Counts entries, including one whose page has been destroyed elsewhere.
    int GetScreenStackCount() const
    {
        return static_cast<int>(m_screenStack.size());
    }
    Screen* GetCurrentScreen() const;

    // Returns the new page, or null with the stack unchanged when the template yields none.
    Screen* PushScreen(const std::string& screenDir, bool pushBehind);
    Screen* PushScreen(const platform::TemplateRef& screen, bool pushBehind);
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind);
    Screen* ReplaceScreen(const platform::TemplateRef& screen, bool pushBehind);
    void ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);
    // `stackLevel` is the number of entries kept below the new page.
    Screen* ReplaceScreenAtStackLevel(const platform::TemplateRef& screen, int stackLevel);
    Screen* ReplaceAllScreens(const std::string& screenDir);
    Screen* ReplaceAllScreens(const platform::TemplateRef& screen);
    void PopScreen();

  private:
    // Instantiates the template at a resource path under the root canvas and returns its screen.
    Screen* GetScreenModel(const std::string& screenDir);
    Screen* Pop();
    void DoScreenSwap(Screen* prevScreen, Screen* newScreen);

    platform::Weak<platform::Canvas> m_canvas;
    platform::Weak<platform::CanvasScaler> m_canvasScaler;
    std::vector<platform::Weak<Screen>> m_screenStack;
    // Pages already off the stack but not yet destroyed; DoScreenSwap empties it.
    std::vector<platform::Weak<Screen>> m_screensToDestory;
};
} // namespace VXUserInterface
