#pragma once
// Stage::Cell::LevelSave: the player's stamina and health and the level's progress at the
// moment the stage was left for another scene, kept in memory (GlobalData) and applied when
// the stage starts again for the same creature.

namespace Stage::Cell {

class Controller;
class Player;

struct LevelSave {
    // The state of the stage as it is now.
    explicit LevelSave(Controller& controller);

    void SavePlayer(const Player& player);
    // The player's saved state, then the saved progress added to the level.
    void Load(Controller& controller);
    // The setters add their argument, so the player ends with the saved values within its
    // current limits (and the bars show them).
    void LoadPlayer(Player& player) const;

    float stamina = 0;
    float health = 0;
    float progress = 0;
};

}  // namespace Stage::Cell
