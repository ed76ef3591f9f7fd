#include "platform/prefs/StorageSync.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

namespace platform
{
namespace
{
// The reason the page could not keep the files (page.js), or an empty text.
EM_JS(char*, BrowserKeepDataFiles, (), { return allocateUTF8(Module.pinflowKeepDataFiles()); });
} // namespace

bool StorageSync::Commit(std::string& error)
{
    char* reason = BrowserKeepDataFiles();
    error = reason ? reason : "";
    std::free(reason);
    return error.empty();
}
} // namespace platform
