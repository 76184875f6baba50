#pragma once
// Preference: the settings the options window edits.

#include <cstdint>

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
};
