#pragma once
// Device: what the game knows of the machine it runs on.

struct Device {
    static constexpr bool phone = true;
    // True unless the platform reports that the network is not reachable at all.
    static bool InternetConnection();
};
