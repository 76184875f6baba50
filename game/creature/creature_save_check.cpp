/*
 * Checks a creature save against the editor's limits, throwing at the first value out of range and
 * collecting the upgrades a build should leave out. Check runs the steps in a fixed order: the
 * body first, since the reach is looked up by body id, then the total of copies, then the upgrades
 * one by one. For an upgrade, the reasons to skip it are tested before its numbers, so a skipped
 * entry cannot cause a refusal through its level, sizes or positions. The save itself is not
 * changed.
 */
#include "game/creature/creature_save_check.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/global_creature_data.h"

namespace {
constexpr float fullTurn = 360.0f;

// Stream output drops trailing zeros, so a message reads "0.5" where std::to_string would give
// "0.500000".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

void CheckBody(const Stage::CreatureSave& save) {
    const int bodies = static_cast<int>(GlobalCreatureData::size.size());
    // The lower bound is needed besides the parity test, as -3 % 2 is -1, not 0. Eleven bones give
    // body id 5, past the last entry of the five-entry length table.
    if (save.bonesAmount < 1 || save.bonesAmount % 2 == 0 || save.BodyId() >= bodies)
        throw CreatureBuildError("bonesAmount", "is " + std::to_string(save.bonesAmount) +
                                                    ": a body has 1, 3, 5, 7 or 9 bones (body ids 0 to 4)");
    // BodyScale divides the sum of the sizes by bonesAmount, so the mean is right only when both
    // counts agree.
    if (static_cast<int>(save.bonesSizes.size()) != save.bonesAmount)
        throw CreatureBuildError("bonesSizes", "holds " + std::to_string(save.bonesSizes.size()) + " sizes for " +
                                                   std::to_string(save.bonesAmount) + " bones");
    for (std::size_t i = 0; i < save.bonesSizes.size(); ++i) {
        const float size = save.bonesSizes[i];
        // Written so that NaN fails too.
        if (!(size >= GlobalCreatureData::minBoneSize && size <= GlobalCreatureData::maxBoneSize))
            throw CreatureBuildError("bonesSizes[" + std::to_string(i) + "]",
                                     "is " + Number(size) + ": a bone's size level is " + Number(GlobalCreatureData::minBoneSize) +
                                         " to " + Number(GlobalCreatureData::maxBoneSize));
    }
    if (save.colors.size() != 2)
        throw CreatureBuildError("colors", "holds " + std::to_string(save.colors.size()) + " colours instead of 2");
}

// Before anything else looks at the upgrades, so that a hostile save costs one pass. Every
// upgrade the editor keeps has a copy, so there are no more upgrades than copies either.
void CheckCopiesCount(const Stage::CreatureSave& save) {
    const auto upgrades = save.Upgrades();
    if (upgrades.size() > static_cast<std::size_t>(GlobalCreatureData::maxPlacedCopies))
        throw CreatureBuildError("upgrades", "hold " + std::to_string(upgrades.size()) + " entries: the editor places at most " +
                                                 std::to_string(GlobalCreatureData::maxPlacedCopies) + " copies");
    // Summed in a wider type than the int counts, so that large counts cannot overflow and slip
    // under the bound. An empty entry adds nothing here but did count in the test above.
    long long copies = 0;
    for (const auto& upgrade : upgrades)
        if (upgrade) copies += upgrade->ObjectsCount();
    if (copies > GlobalCreatureData::maxPlacedCopies)
        throw CreatureBuildError("upgrades", "hold " + std::to_string(copies) + " placed copies: the editor places at most " +
                                                 std::to_string(GlobalCreatureData::maxPlacedCopies));
}

// Throws for the first number out of range, with a path such as "upgrades[id].objects[2].size" in
// the error. The reach is passed in because it depends on the body and is the same for the save's
// upgrades.
void CheckUpgrade(const Stage::UpgradeSave& upgrade, float reach) {
    const std::string where = "upgrades[" + upgrade.id + "]";
    const auto* cell = dynamic_cast<const Stage::Cell::UpgradeSave*>(&upgrade);
    if (!cell) throw CreatureBuildError(where, "is not an upgrade of the cell stage");
    if (cell->level < 0 || cell->level > GlobalCreatureData::levelsAmount)
        throw CreatureBuildError(where + ".level", "is " + std::to_string(cell->level) + ": upgrade levels are 0 to " +
                                                       std::to_string(GlobalCreatureData::levelsAmount));
    for (std::size_t j = 0; j < cell->objects.size(); ++j) {
        const Stage::Cell::UpgradeSave::ObjectData& placed = cell->objects[j];
        const std::string copy = where + ".objects[" + std::to_string(j) + "]";
        if (placed.size < GlobalCreatureData::minUpgradeSize || placed.size > GlobalCreatureData::maxUpgradeSize)
            throw CreatureBuildError(copy + ".size", "is " + std::to_string(placed.size) + ": a copy's size level is " +
                                                         std::to_string(GlobalCreatureData::minUpgradeSize) + " to " +
                                                         std::to_string(GlobalCreatureData::maxUpgradeSize));
        // The upper end is excluded because 360 degrees is the same rotation as 0. As with the
        // bone sizes, the negated form refuses NaN, and so does the position test below.
        if (!(placed.rotY >= 0 && placed.rotY < fullTurn))
            throw CreatureBuildError(copy + ".rotY", "is " + Number(placed.rotY) + ": a rotation is from 0 up to 360 degrees");
        // The axes are tested separately, so the allowed area is a square around the centre, not a
        // circle: with a reach of 2, (2, 2) passes and (2.1, 0) does not.
        if (!(std::fabs(placed.position.x) <= reach && std::fabs(placed.position.y) <= reach))
            throw CreatureBuildError(copy + ".position", "is (" + Number(placed.position.x) + ", " + Number(placed.position.y) +
                                                             "): a copy sits on the body, within " + Number(reach) +
                                                             " of its centre");
    }
}
}  // namespace

// BodyId indexes the length table directly, so the save must have passed CheckBody or be known to
// have a valid bone count. Three bones give body id 1 and a length of 2.4 before scaling.
float CreatureSaveCheck::Reach(const Stage::CreatureSave& save) {
    return GlobalCreatureData::size[static_cast<std::size_t>(save.BodyId())] * save.BodyScale();
}

std::vector<CreatureSaveCheck::SkippedUpgrade> CreatureSaveCheck::Check(const Stage::CreatureSave& save,
                                                                        const UpgradeCatalogue& catalogue) {
    CheckBody(save);
    CheckCopiesCount(save);
    const float reach = Reach(save);

    std::vector<SkippedUpgrade> skipped;
    std::set<std::string, std::less<>> seen;
    // The upgrade id that holds each body part other than the default one.
    std::map<BodyPart, std::string> partKinds;
    const auto upgrades = save.Upgrades();
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const auto& upgrade = upgrades[i];
        const int index = static_cast<int>(i);
        // Must come first, as the tests below read the upgrade's id.
        if (!upgrade) {
            skipped.push_back({"", "is empty", index});
            continue;
        }
        const std::string& id = upgrade->id;
        const auto schema = catalogue.find(id);
        if (schema == catalogue.end() || !schema->second) {
            skipped.push_back({id, "is not in the stage's catalogue", index});
            continue;
        }
        // Tested before the id is recorded as seen, so an entry without copies does not make a
        // later entry of the same id a duplicate.
        if (upgrade->ObjectsCount() == 0) {
            skipped.push_back({id, "has no placed copies", index});
            continue;
        }
        // insert reports false for an id already in the set. The first entry with copies is kept,
        // and later ones are skipped with their numbers unchecked.
        if (!seen.insert(id).second) {
            skipped.push_back({id, "is listed twice", index});
            continue;
        }
        CheckUpgrade(*upgrade, reach);
        const BodyPart part = schema->second->bodyPart;
        // Default parts are exempt from the rule of one kind per body part, so a creature can
        // carry many different ones.
        if (part == BodyPart::Default) continue;
        // emplace leaves an existing entry alone, so on a clash kind->second still names the first
        // upgrade for the message. Repeated ids were skipped above, so a clash means two different
        // upgrades.
        const auto [kind, added] = partKinds.emplace(part, id);
        if (!added)
            throw CreatureBuildError("upgrades[" + id + "]", "is a second kind of " + std::string(BodyPartName(part)) + " after '" +
                                                                 kind->second + "': a creature carries one kind of it");
    }
    return skipped;
}
