#pragma once

namespace VXCore::UI
{
// Headless runs and replays report how many pop-ups opened ("popUpsShown") and how many are still open at the end
// ("popUps").
void ReportPopUpsInRunSummary();
} // namespace VXCore::UI
