#pragma once
// Network reachability as the platform reports it.

#include <optional>

namespace engine::Network {
// False only when no network interface is up at all, or while an override says so.
bool Reachable();
// Makes Reachable answer `reachable` instead of asking the platform (none: ask again); for
// tests and for trying the game's offline paths.
void SetReachableOverride(std::optional<bool> reachable);
}
