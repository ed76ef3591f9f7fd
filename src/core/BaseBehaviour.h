#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

#include <vector>

namespace VXCore
{
// The framework's base component. Web-image requests a component makes register their cancel call here,
// so that no request outlives its component. Derived classes that override OnDestroy call this one.
class BaseBehaviour : public platform::Component
{
public:
    // Keeps a way to cancel an outstanding web-image request made on behalf of this component.
    void AddWebImageRequest(platform::Callback<> cancel);
    size_t PendingWebImageRequests() const { return m_webImageCancels.size(); }
    // Cancels every outstanding request, in the order they were made.
    void CancelWebImageRequests();

protected:
    void OnDestroy() override;

private:
    std::vector<platform::Callback<>> m_webImageCancels;
};
}  // namespace VXCore
