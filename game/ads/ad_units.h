#pragma once
// The ad unit identifiers, build settings (PLANKTON_AD_UNIT_REVIVE and
// PLANKTON_AD_UNIT_SAVE_CREATURE in CMake).

#include <string>

struct AdUnits {
    static std::string Revive();
    static std::string SaveCreature();
};
