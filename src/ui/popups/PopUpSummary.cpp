#include "PopUpEvents.h"

#include "platform/app/RunSummary.h"

namespace VXCore::UI
{
namespace
{
void CountShown(int /*open*/)
{
    platform::RunSummary::Increment("popUpsShown");
}

void ReportOpen(int open)
{
    platform::RunSummary::Set("popUps", open);
}

// Headless runs and replays report how many pop-ups opened and how many are still open at the end.
[[maybe_unused]] const bool s_reporting = [] {
    PopUpEvents::PopUpShown().Subscribe(platform::Callback<int>::Function(&CountShown));
    PopUpEvents::PopUpCountChanged().Subscribe(platform::Callback<int>::Function(&ReportOpen));
    return true;
}();
} // namespace
} // namespace VXCore::UI
