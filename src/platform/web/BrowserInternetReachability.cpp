/*
 * Answers from the browser's navigator.onLine flag, unless s_override holds a value, which then
 * wins outright.
 */
#include "platform/app/InternetReachability.h"

#include <emscripten/emscripten.h>

namespace platform
{
namespace
{
EM_JS(int, BrowserIsOnline, (), { return navigator.onLine ? 1 : 0; });
} // namespace

bool InternetReachability::IsReachable()
{
    if (s_override)
        return *s_override;
    return BrowserIsOnline() != 0;
}
} // namespace platform
