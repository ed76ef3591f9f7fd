#include "BaseBehaviour.h"

namespace VXCore
{
void BaseBehaviour::AddWebImageRequest(platform::Callback<> cancel)
{
    if (cancel)
        m_webImageCancels.push_back(std::move(cancel));
}

void BaseBehaviour::CancelWebImageRequests()
{
    // A cancel call may make or cancel requests itself: take the list first.
    std::vector<platform::Callback<>> cancels;
    cancels.swap(m_webImageCancels);
    for (const auto& cancel : cancels)
        cancel();
}

void BaseBehaviour::OnDestroy() { CancelWebImageRequests(); }
}  // namespace VXCore
