/*
 * Hands each ad unit's build-time macro back as a string.
 */
#include "game/ads/ad_units.h"

std::string AdUnits::Revive() { return PLANKTON_AD_UNIT_REVIVE; }
std::string AdUnits::SaveCreature() { return PLANKTON_AD_UNIT_SAVE_CREATURE; }
