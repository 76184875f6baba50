#pragma once
// The checks an uploaded creature passes before it is stored. Its text goes back out, as it
// came in, inside every later download answer, between an author name and a line feed: so it
// must be one line without tabs or answer markers, and it must be a creature the game can build.

#include <optional>
#include <string>
#include <string_view>

#include "game/app/save_slot.h"
#include "game/creature/catalogue.h"

namespace server {

// Largest "data" text accepted, in bytes. The game's creatures are well under 4 KiB (nine
// bones and every catalogue upgrade several times over).
inline constexpr std::size_t maxCreatureDataBytes = 32 * 1024;

// A creature id as the game makes them: 32 lowercase hex digits.
bool IsCreatureId(std::string_view id);

// The refusal for the player when `data` is not a creature that may be shared: too large, more
// than one line, tabs, control characters, an answer marker, not valid UTF-8, not a SaveSlot
// the game's reader reads, or a creature CheckUploadedCreature refuses. None when it is sound.
std::optional<std::string> RefuseCreatureData(std::string_view data, const Catalogue& catalogue);

// The game's checks of a creature that comes from outside (CreatureSaveCheck): the editor's ranges
// of bones, sizes, levels and placements, one kind of mouth, the bound on placed copies, and only
// upgrades the catalogue holds. The texture index is the stock's to check, which needs the
// pictures, so the game checks it when it builds a downloaded creature.
std::optional<std::string> CheckUploadedCreature(const SaveSlot& slot, const Catalogue& catalogue);

// Valid UTF-8 without control characters (below 0x20, and 0x7f).
bool IsCleanLine(std::string_view text);

}  // namespace server
