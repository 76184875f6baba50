/*
 * Holds the cell creature's upgrade list and converts it to and from the base type that shared
 * code works with. Copying a creature duplicates its entries, while the list accessors share the
 * entries themselves. Whatever comes in through the base type passes AsCell first, so the typed
 * list needs no casts later.
 */
#include "game/creature/cell_creature_save.h"

#include <cassert>

namespace Stage::Cell {

namespace {
// Null entries stay null, so each index in the copy matches the original.
std::vector<std::shared_ptr<UpgradeSave>> CopyOf(const std::vector<std::shared_ptr<UpgradeSave>>& upgrades) {
    std::vector<std::shared_ptr<UpgradeSave>> copy;
    copy.reserve(upgrades.size());
    for (const auto& u : upgrades) copy.push_back(u ? std::make_shared<UpgradeSave>(*u) : nullptr);
    return copy;
}

std::shared_ptr<UpgradeSave> AsCell(const std::shared_ptr<Stage::UpgradeSave>& upgrade) {
    auto cell = std::dynamic_pointer_cast<UpgradeSave>(upgrade);
    assert((cell || !upgrade) && "a cell-stage creature holds cell-stage upgrades only");
    return cell;
}
}  // namespace

CreatureSave::CreatureSave(const CreatureSave& other) : Stage::CreatureSave(other), upgrades(CopyOf(other.upgrades)) {}

CreatureSave& CreatureSave::operator=(const CreatureSave& other) {
    if (this != &other) {
        Stage::CreatureSave::operator=(other);
        upgrades = CopyOf(other.upgrades);
    }
    return *this;
}

// The vector is new but its pointers are shared: changing an entry changes this creature, while
// adding or removing one in the result does not.
std::vector<std::shared_ptr<Stage::UpgradeSave>> CreatureSave::Upgrades() const {
    return {upgrades.begin(), upgrades.end()};
}

void CreatureSave::SetUpgrades(const std::vector<std::shared_ptr<Stage::UpgradeSave>>& value) {
    std::vector<std::shared_ptr<UpgradeSave>> converted;
    converted.reserve(value.size());
    for (const auto& u : value) converted.push_back(AsCell(u));
    upgrades = std::move(converted);
}

std::shared_ptr<Stage::UpgradeSave> CreatureSave::CreateUpgrade(std::string id) const {
    return std::make_shared<UpgradeSave>(std::move(id));
}

void CreatureSave::AppendUpgrade(const std::shared_ptr<Stage::UpgradeSave>& upgrade) { upgrades.push_back(AsCell(upgrade)); }

}  // namespace Stage::Cell
