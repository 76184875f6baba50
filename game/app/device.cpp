/*
 * Asks the engine's network check afresh on every call, caching nothing.
 */
#include "game/app/device.h"

#include "engine/net/network.h"

bool Device::InternetConnection() { return engine::Network::Reachable(); }
