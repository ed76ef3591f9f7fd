/*
 * Always succeeds at once and leaves the error text untouched.
 */
#include "StorageSync.h"

namespace platform
{
bool StorageSync::Commit(std::string&)
{
    return true;
}
} // namespace platform
