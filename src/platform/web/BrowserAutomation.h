#pragma once

namespace platform
{
// The page's scripting calls (pinflow_page_locate, pinflow_page_summary). The page's main loop calls this, so
// that the linker keeps them.
void KeepBrowserAutomation();
} // namespace platform
