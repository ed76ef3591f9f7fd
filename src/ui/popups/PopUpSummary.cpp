/*
 * Feeds the run summary from two pop-up events: every showing adds one to a running total, while
 * every change of the open count overwrites the value before it, so the last change stands at the
 * end.
 */
#include "PopUpSummary.h"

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
} // namespace

void ReportPopUpsInRunSummary()
{
    PopUpEvents::PopUpShown().Subscribe(platform::Callback<int>::Function(&CountShown));
    PopUpEvents::PopUpCountChanged().Subscribe(platform::Callback<int>::Function(&ReportOpen));
}
} // namespace VXCore::UI
