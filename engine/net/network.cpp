#include "engine/net/network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine::Network {

namespace {
std::optional<bool> reachableOverride;
}

void SetReachableOverride(std::optional<bool> reachable) { reachableOverride = reachable; }

bool Reachable() {
    if (reachableOverride) return *reachableOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // unknown: do not claim it is unreachable
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    freeifaddrs(list);
    return up;
}

}  // namespace engine::Network
