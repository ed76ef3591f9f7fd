#pragma once

#include <string>

namespace platform
{
// Makes what was just written to the data directory durable where writing and syncing the files is not enough:
// the browser keeps its files in memory, and the page copies them to the browser's own storage. On the desktop
// the files are already durable once written and synced, and there is nothing to do.
class StorageSync
{
  public:
    // False, with the reason, when the files could not be kept (the browser's storage is full or refused).
    static bool Commit(std::string& error);
};
} // namespace platform
