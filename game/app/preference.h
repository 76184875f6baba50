#pragma once
// Preference: the settings the options window edits.

#include <cstdint>
#include <string>
#include <string_view>

struct Preference {
    // Music and sound are on until switched off.
    static bool Music();
    static void SetMusic(bool value);
    static bool Sound();
    static void SetSound(bool value);

    struct Cell {
        // 0: steer by touching the play field; 1 (anything but 0): the on-screen joystick.
        static std::uint8_t Control();
        static void SetControl(std::uint8_t value);
    };

    // The game's web server: its base URL and a CA file for its certificate (empty: the
    // build's URL and the system's authorities).
    struct Server {
        static std::string Url();
        static void SetUrl(std::string_view value);
        static std::string CaFile();
        static void SetCaFile(std::string_view value);
    };
};
