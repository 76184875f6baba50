#pragma once
// Network reachability as the platform reports it, with a switch that makes it report none
// (the game's --offline, and tests that need a machine without a network).

#include <optional>

struct ifaddrs;

namespace engine::Network {

// True when some interface other than loopback is up, running and has an address that reaches
// past its own link (IPv4, or IPv6 other than link-local); false while offline.
bool Reachable();

// While set, Reachable() is false whatever the interfaces say.
void SetOffline(bool offline);
bool offline();

// Test seam: while set (and not offline), Reachable() answers `reachable` instead of asking the
// interfaces, so a test can play a machine with a network on one without (none: ask again).
void SetReachableOverride(std::optional<bool> reachable);

// Reachable()'s reading of an interface list (getifaddrs' form), apart for tests.
bool AnyRoute(const ifaddrs* interfaces);

}  // namespace engine::Network
