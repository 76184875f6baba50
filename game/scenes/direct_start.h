#pragma once
// DirectStart: opens a creature for a run that starts in the cell stage (or in a placeholder
// scene) without going through the main menu: the creature of a save text given on the command
// line, or the built-in default creature. It plays under one fixed creature id whose stored
// progress is started afresh at level 0 each time the game is run this way, so that runs with
// the same input and seed replay alike.

#include <optional>
#include <string>

#include "game/app/save_slot.h"

namespace DirectStart {

// The stored-settings key of a directly started creature's progress.
inline constexpr const char* creatureId = "0000000000000000000000000000c311";
// The built-in creature played when none is given.
inline constexpr const char* defaultCreature = "2";

// Reads the creature (TextFormatError or a file error naming the file when it cannot be read)
// and makes it the open creature, with a fresh progress, for the cell stage to play.
void Open(const std::optional<std::string>& creatureFile);
// Makes the slot's creature the open creature, with a fresh progress.
void Open(SaveSlot slot);
// Whether a creature is open (by the menu or by Open).
bool IsOpen();

}  // namespace DirectStart
