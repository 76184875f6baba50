#pragma once
// MainMenu::CreatureHolder: one item of a creature list: a card with the creature's preview in
// `modelContainer`. CreateCreature builds the preview one quality level below the current one,
// at 0.8 of its size, turned to face the viewer. Both the local and the online list use it; the
// card must sit in the menu's world canvas for the model to be drawn with it.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/creature/creature_stages_save.h"
#include "game/menu/creatures_holder_info.h"
#include "game/ui/pagination/pagination_item.h"

namespace MainMenu {

class CreatureHolder : public Common::Pagination::PaginationItem {
public:
    static constexpr float previewScale = 0.8f;
    // Canvas units per unit of a creature, and how far in front of its card a preview floats.
    static constexpr float previewUnits = 56;
    static constexpr float previewLift = 160;

    // Makes the preview's container on the card, centred at `at` (canvas units from the card's
    // centre), and sets it as `modelContainer`.
    engine::Transform& MakeModelContainer(engine::Transform& card, engine::Vector2 at);

    // Throws what the builder throws for a creature it refuses (nothing is left behind).
    void CreateCreature(const CreaturesHolderInfo& info, Stage::CreatureStagesSave& creatureStages);

    // --- set in the scene ---
    engine::Ref<engine::Transform> modelContainer;
};

}  // namespace MainMenu
