#pragma once
// The built-in creatures: the designs of the 31 enemy kinds and the bacterium, and the save each
// design makes. The texts in assets/Stage/Cell/Enemies are these saves written in the save text
// format (the assets test checks that they are, and rewrites them when asked).
//
// A design lists its parts by where they sit, not by coordinates: at the head tip, at the tail
// tip, on the flank at a point along the body (with its mirror twin on the other side), or over
// the body. The body outline turns each into the position and heading that the editor gives a
// part dropped there, so the texts are creatures a player could have made.
//
// Enemy kind i is meant for the player's level max(0, i − 1): its paid parts cost at most that
// level's DNA budget, so that the kinds grow stronger with their id. Every paid upgrade is saved
// at level 0; the enemies' evolution sets the levels from each variant's budget.
//
// Header-only: the generator runs where the game library is linked (the game's tests).

#include <string>
#include <string_view>
#include <vector>

#include "content/creatures/body_outline.h"
#include "content/creatures/creature_designs.h"
#include "game/app/save_slot.h"
#include "game/creature/cell_creature_save.h"

namespace content::creatures {

// The save of one design: its bones, pattern and colours, and its parts placed on its body in
// the design's order (the first part of an upgrade id fixes the upgrade's place in the save).
inline SaveSlot BuildCreature(const CreatureDesign& design) {
    SaveSlot slot;
    Stage::Cell::CreatureSave& save = slot.stages.cell;
    save.bonesAmount = static_cast<int>(design.bones.size());
    save.bonesSizes = design.bones;
    save.texture = design.texture;
    save.colors = {design.primary, design.secondary};
    const BodyOutline outline(save);
    for (const PartDesign& part : design.parts) {
        SurfacePlace place;
        switch (part.spot) {
            case Spot::Head:
                place = outline.HeadTip();
                break;
            case Spot::Tail:
                place = outline.TailTip();
                break;
            case Spot::Flank:
                place = outline.Flank(part.along);
                break;
            case Spot::Over:
                place = outline.Over(part.along);
                break;
        }
        save.AddUpgradeObject(part.id, UpgradeObjectData(engine::Vector3(place.x, 0, place.z), place.rotY, part.size));
    }
    return slot;
}

// The built-in creature id that a design is saved under.
inline std::string FileName(const CreatureDesign& design) { return std::string(design.id) + ".txt"; }

// The player's level an enemy kind is meant for: max(0, id − 1).
inline int IntendedLevel(int enemyId) { return enemyId > 0 ? enemyId - 1 : 0; }

}  // namespace content::creatures
