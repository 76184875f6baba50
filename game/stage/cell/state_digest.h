#pragma once
// StateDigest: a short fingerprint of the cell stage's state (the player's position, heading,
// health and stamina, the level's progress and number, the game state) with the values it was
// made from, so that two runs of the same input and seed can be compared. Bit-exact: any
// difference in a value gives another digest.

#include <cstdint>
#include <optional>
#include <string>

namespace Stage::Cell {

class Controller;

struct StateDigest {
    std::uint64_t digest = 0;
    // The values, readable: "level 0 progress 0.114 health 100 ...".
    std::string values;

    static StateDigest Of(const Controller& controller);
    // The digest of the running stage; none when no cell stage runs.
    static std::optional<StateDigest> OfRunningStage();
    // "state-digest <16 hex digits> <values>".
    std::string Line() const;
};

}  // namespace Stage::Cell
