#pragma once

namespace platform
{
// Makes what was just written to the data directory durable where writing and syncing the files is not enough:
// the browser keeps its files in memory and copies them to its own database. On the desktop the files are already
// durable once written and synced, and there is nothing to do.
class StorageSync
{
  public:
    static void Request();
};
} // namespace platform
