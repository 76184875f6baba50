// The stage's ability buttons, bound in the creature's build order: a creature with no ability
// loses all five, one with three keeps three buttons showing its icons, and button i starts
// ability i.

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/app/save_slot.h"
#include "game/creature/creature_helper.h"
#include "game/creature/stage_stock.h"
#include "game/creature/upgrade_object_data.h"
#include "game/scenes/direct_start.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "tests/game/stage_cell_fixture.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

using frametest::StageFrameTest;

// In build order; deliberately not the catalogue's.
const std::vector<std::string> abilityIds = {"Pump", "Ink", "Electro"};

// Looks the ability buttons up by name among the game window's children and compares them with the
// player's abilities and the catalogue's icons. The helpers read the running stage, so a test has
// to call StartStage before it uses them. Upgrades go into the save slot before that call, because
// the slot is moved into the stage. The second test then clicks a button to show that picture and
// ability share one index.
class AbilityButtons : public StageFrameTest {
protected:
    // The ability buttons left under the game panel, in screen order (left to right).
    std::vector<engine::SceneObject*> Buttons() const {
        // The index drives the outer loop, so the list follows the numbers in the names and not
        // the order of the children. A missing number leaves no gap: with 0 and 2 left, the list
        // has two entries, which is why the test also checks the names.
        std::vector<engine::SceneObject*> out;
        for (int i = 0; i < Stage::Cell::UI::abilityButtonsAmount; ++i)
            for (engine::Transform* child : Stage().ui->gameWindow->transform().children())
                if (child->sceneObject().name == "Ability " + std::to_string(i)) out.push_back(&child->sceneObject());
        return out;
    }
    static engine::Image& IconOf(engine::SceneObject& button) {
        for (engine::Transform* child : button.transform().children())
            if (child->sceneObject().name == "Icon") return *child->sceneObject().GetComponent<engine::Image>();
        throw std::runtime_error("a button without its icon");
    }
    std::shared_ptr<engine::Texture> CatalogueIcon(const std::string& id) const {
        return Stage().creaturesController->buildCreatureData->stageStock->upgrades.at(id)->abilityIcon;
    }
};

TEST_F(AbilityButtons, ACreatureWithoutAbilitiesHasNoButtons) {
    StartStage();
    EXPECT_TRUE(Buttons().empty()) << Buttons().size() << " left";
    EXPECT_TRUE(Stage().ui->abilityButtons.empty()) << "the list is dropped";
}

TEST_F(AbilityButtons, ThreeAbilitiesKeepThreeButtonsInBuildOrderAndTheSecondStartsTheSecond) {
    SaveSlot slot = CreatureHelper::LoadBuildInSlot(DirectStart::defaultCreature);
    float z = 0.4f;
    for (const std::string& id : abilityIds) {
        ASSERT_TRUE(slot.stages.cell.AddUpgradeObject(id, UpgradeObjectData({0, 0, z}, 0, 0))) << id;
        // The parts sit at z 0.4, 0.1 and -0.2, so no two share a place.
        z -= 0.3f;
    }
    StartStage(std::move(slot));
    const std::vector<engine::SceneObject*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), abilityIds.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->name, "Ability " + std::to_string(i));
        // Checked for null first, since two missing textures would compare equal in the next line.
        ASSERT_TRUE(CatalogueIcon(abilityIds[i])) << abilityIds[i];
        EXPECT_EQ(IconOf(*buttons[i]).texture, CatalogueIcon(abilityIds[i])) << "button " << i;
    }
    // Stops the test here if the count is off, as the lines below index the abilities up to 2.
    ASSERT_EQ(Player().abilities.size(), abilityIds.size());

    Click(ScreenCentre(*buttons[1]->GetComponent<engine::RectTransform>()));
    EXPECT_FALSE(Player().abilities[0]->IsInUse());
    EXPECT_TRUE(Player().abilities[1]->IsInUse()) << "button 1 starts the creature's second ability";
    EXPECT_FALSE(Player().abilities[2]->IsInUse());
    EXPECT_FALSE(Player().moving) << "the press on the button steered nothing";
}

}  // namespace
