#pragma once
// CreatureSaveCheck: whether a creature save from outside (a file, the server, an upload) is one
// the editor could have made, before anything is built from it. It needs only the save and the
// stage's upgrade catalogue (no models, textures or GL), so that the game server runs the same
// check on uploads as the game does before a build.
//
// Refused (CreatureBuildError naming the field): a body other than 1, 3, 5, 7 or 9 bones, a bone
// size list of another length, a bone size outside -5 to 5, a colour list of another length than
// two, more placed copies in all (or more upgrade entries) than the editor can place, an upgrade level outside 0 to 3, a
// copy's size level outside -3 to 3, its rotation outside [0, 360), its position off the body,
// and two kinds of one body part (one kind of mouth).
//
// Left out (returned, in the save's order): an upgrade that is empty, names no catalogue entry,
// has no placed copies or is listed a second time. The numbers of a left-out upgrade are not
// looked at, but its copies count towards the bound.

#include <string>
#include <vector>

#include "game/creature/creature_save.h"
#include "game/creature/upgrade_schema.h"

class CreatureSaveCheck {
public:
    // An upgrade of the save that a build leaves out, and why.
    struct SkippedUpgrade {
        std::string id;
        std::string reason;
        // Its index in the save's upgrades.
        int index = 0;
    };

    // Throws CreatureBuildError for a save the editor could not have made; returns the upgrades
    // a build leaves out.
    static std::vector<SkippedUpgrade> Check(const Stage::CreatureSave& save, const UpgradeCatalogue& catalogue);

    // How far from the body's centre, along either axis of its plane, a placed copy can sit: the
    // body's length at its body scale (no body is wider than it is long).
    static float Reach(const Stage::CreatureSave& save);
};
