#pragma once
// Network reachability as the platform reports it.

namespace engine::Network {
// False only when no network interface is up at all.
bool Reachable();
}
