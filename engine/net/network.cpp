/*
 * Judges whether the network is reachable from the state of the local interfaces, without sending
 * anything. Reachable asks the offline switch first, then the override, then the interface list,
 * so being offline wins even over an override of true.
 */
#include "engine/net/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine::Network {

namespace {

bool offline_ = false;
std::optional<bool> reachableOverride;

bool ReachesPastItsLink(const sockaddr* address) {
    // getifaddrs can list an interface without an address.
    if (!address) return false;
    // Any IPv4 address counts, whatever its range.
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return !IN6_IS_ADDR_LINKLOCAL(&a) && !IN6_IS_ADDR_LOOPBACK(&a);
}

}  // namespace

bool AnyRoute(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // One interface must pass every test by itself.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && ReachesPastItsLink(i->ifa_addr))
            return true;
    }
    return false;
}

bool Reachable() {
    if (offline_) return false;
    if (reachableOverride) return *reachableOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // unknown: do not claim it is unreachable
    const bool any = AnyRoute(list);
    freeifaddrs(list);
    return any;
}

void SetOffline(bool offline) { offline_ = offline; }
bool offline() { return offline_; }

// An empty optional hands the decision back to the interface check.
void SetReachableOverride(std::optional<bool> reachable) { reachableOverride = reachable; }

}  // namespace engine::Network
