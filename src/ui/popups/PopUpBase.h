#pragma once

#include "core/BaseBehaviour.h"
#include "core/UIAnimator.h"
#include "core/utils/TypeNames.h"
#include "platform/app/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateRef.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Node.h"

#include <string>

namespace VXCore::UI
{
// The base of every pop-up. A pop-up is opened from a template with ShowPopup, counts as open from then until its
// node is destroyed (so still during its "Outro"), closes with the system back button when it is the only one open,
// and on closing plays ButtonNegative, its "Outro" state when it has one, calls the closed callback and goes.
class PopUpBase : public BaseBehaviour
{
  public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    ~PopUpBase() override = 0;

    // Instantiates the template at the scene root and opens its T; nullptr (with the reason in the log) when the
    // template does not load or carries no T.
    template <class T> static T* ShowPopup(const std::string& path, platform::Callback<> closedCallback = {})
    {
        return Open<T>(platform::Resources::Instantiate(path), path, std::move(closedCallback));
    }
    template <class T>
    static T* ShowPopup(const platform::TemplateRef& popupTemplate, platform::Callback<> closedCallback = {})
    {
        return Open<T>(popupTemplate.Instantiate(), popupTemplate.path, std::move(closedCallback));
    }

    static bool IsTherePopupActive()
    {
        return s_popupsActive > 0;
    }
    static int NumPopupsActive()
    {
        return s_popupsActive;
    }

    // Target of a close button.
    void OnClosedPopUpPressed();
    // Whether the system back button may close this pop-up when it is the only one open.
    virtual bool AllowHardBackButtonPress()
    {
        return true;
    }
    // True from the start of the closing sequence until the node goes.
    bool IsClosing() const
    {
        return m_closing;
    }

  protected:
    // The closing sequence; a second call while closing does nothing.
    void Close();
    void OnDestroy() override;

    platform::Callback<> m_closedcallback;
    platform::Weak<UIAnimator> m_uiAnimator;

  private:
    template <class T>
    static T* Open(platform::Node* instance, const std::string& source, platform::Callback<> closedCallback)
    {
        if (!instance)
        {
            return nullptr;
        }
        T* popup = instance->GetComponent<T>();
        if (!popup)
        {
            platform::Log::Error("Pop-up template \"" + source + "\" has no " + Utils::FullTypeName(typeid(T)) +
                                 " on its root node");
            platform::DestroyImmediate(instance);
            return nullptr;
        }
        popup->Initialise(std::move(closedCallback));
        return popup;
    }
    void Initialise(platform::Callback<> closedCallback);
    void HardBackButtonPressed();
    void FinishClosing();

    static inline int s_popupsActive = 0;

    bool m_counted = false;
    bool m_closing = false;
};
} // namespace VXCore::UI
