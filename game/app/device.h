#pragma once
// Device: what the game knows of the machine it runs on.

struct Device {
    static constexpr bool phone = true;
    // True when the machine has a network beyond loopback and the game is not told to stay offline.
    static bool InternetConnection();
};
