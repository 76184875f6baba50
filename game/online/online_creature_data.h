#pragma once
// OnlineCreatureData: one record of a download answer: the author's name and the creature, or
// why the creature cannot be built.

#include <memory>
#include <string>

#include "game/app/save_slot.h"
#include "game/creature/upgrade_schema.h"
#include "game/data/parser.h"

namespace MainMenu {

struct OnlineCreatureData {
    // Reads one record: the author up to the next tab, the creature up to the next line feed.
    OnlineCreatureData(Parser& parser, const UpgradeCatalogue& catalogue);
    OnlineCreatureData(std::string author, std::shared_ptr<const SaveSlot> save) : author(std::move(author)), save(std::move(save)) {}
    bool operator==(const OnlineCreatureData& other) const { return author == other.author && save == other.save && problem == other.problem; }
    bool Damaged() const { return !save; }

    std::string author;
    // None for a damaged creature.
    std::shared_ptr<const SaveSlot> save;
    // Why it is damaged.
    std::string problem;
};

}  // namespace MainMenu
