#include "StorageSync.h"

namespace platform
{
void StorageSync::Request()
{
}
} // namespace platform
