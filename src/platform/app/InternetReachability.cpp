/*
 * Answers from the override if one is set, otherwise scans the system's network interfaces and
 * stops at the first match.
 */
#include "InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform
{
bool InternetReachability::IsReachable()
{
    if (s_override)
        return *s_override;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool reachable = false;
    for (const ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next)
    {
        // An interface can be listed without an address, so the null test must come before
        // sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(interfaces);
    return reachable;
}
} // namespace platform
