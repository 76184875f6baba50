// The editor's controller: the budget a creature opens with, the phase it opens in, the set of
// upgrade types and the body-part rule, saving, the passage to the stage and leaving.

#include <filesystem>

#include "editor_fixture.h"
#include "engine/core/scene_manager.h"
#include "game/creature/creature_helper.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/upgrades_panel.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/windows_controller.h"

using namespace editortest;

namespace {

class EditorControllerTest : public EditorTest {};

TEST_F(EditorControllerTest, ANewCreatureOpensInBodyBuildingWithTheFullBudget) {
    Open();
    // Nothing is charged for a bare body, so the whole starting budget of 25 is left.
    EXPECT_EQ(controller->DNA(), 25);
    EXPECT_FALSE(controller->ui->IsCreatureBuilding());
    ASSERT_TRUE(controller->ui->bodyBuilderUI);
    EXPECT_TRUE(controller->ui->bodyBuilderUI->IsOpen());
    EXPECT_TRUE(controller->upgradesInfo.empty());
}

TEST_F(EditorControllerTest, FinishingTheBodySavesAndOpensCreatureBuilding) {
    Open();
    // Pressing and releasing on the same spot works as a click on the button.
    Drag(Labelled("Next"), Labelled("Next"), 1, 0);
    EXPECT_TRUE(controller->ui->IsCreatureBuilding());
    EXPECT_FALSE(controller->ui->bodyBuilderUI->IsOpen());
    // The id enters the list of local creatures through the save that comes with moving on.
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{creatureId});
    // The upgrades list is the side panel's first page, and the body is on the body layer.
    EXPECT_TRUE(BuilderUI().upgradesPanel->IsOpen());
    DropNew("Spike", {0.7f, 0, 0.1f});
    EXPECT_TRUE(Save().HasUpgrade("Spike"));
}

TEST_F(EditorControllerTest, AStoredCreatureIsChargedForItsUpgradesAndLevels) {
    struct Case {
        const char* what;
        SaveSlot slot;
        int dna;
    };
    // Electro: 14 a copy, changeable level. Fin: 6, a one-time purchase. Eye: free. Every copy
    // is off the midline, so each has a twin, which is free.
    SaveSlot electro = SlotWith({{"Electro", 0.5f, 0.2f}, {"Electro", 0.5f, -0.3f}});
    SetLevel(electro, "Electro", 2);
    SaveSlot fins = SlotWith({{"Fin", 0.6f, 0.0f}, {"Fin", 0.6f, 0.4f}, {"Fin", 0.6f, -0.4f}});
    SaveSlot mixed = SlotWith({{"Eye", 0.3f, 0.5f}, {"Fin", 0.6f, 0.0f}});
    SetLevel(mixed, "Fin", 1);
    // A level costs 10 whatever the part. Two copies of Electro at level 2 come to 25 - 28 - 20 =
    // -23, so opening a stored creature may leave the budget below zero. Three copies of Fin cost
    // 6 once and leave 19, and the mixed creature keeps 25 - 6 - 10 = 9.
    for (auto& [what, slot, dna] : {Case{"two copies and level 2", electro, 25 - 2 * 14 - 2 * 10},
                                    Case{"one-time purchase, three copies", fins, 25 - 6},
                                    Case{"a free part and a level", mixed, 25 - 6 - 10}}) {
        Open(slot);
        EXPECT_EQ(controller->DNA(), dna) << what;
        EXPECT_TRUE(controller->ui->IsCreatureBuilding()) << what;
        // The label must show the same number, a negative one included.
        EXPECT_EQ(BuilderUI().dnaLabel->text, std::to_string(dna)) << what;
    }
}

TEST_F(EditorControllerTest, TheSetOfUpgradeTypesKeepsOneEntryAndTheBodyPartRuleLooksAtOtherTypes) {
    SaveSlot slot = SlotWith({{"Jaw", 0, 0.9f}, {"Spike", 0.5f, 0}});
    Open(slot);
    EXPECT_EQ(controller->upgradesInfo.size(), 2u);
    // True means the type is in the set after the call, not that it was added, so asking for Jaw
    // again succeeds with the size still 2. A name without a known upgrade gives false.
    EXPECT_TRUE(controller->TryAddUpgradeInfo("Jaw"));
    EXPECT_EQ(controller->upgradesInfo.size(), 2u);
    EXPECT_FALSE(controller->TryAddUpgradeInfo("NoSuchPart"));

    // A part is compared with the other types in the set and not with itself. Otherwise a creature
    // with a jaw could not take a further copy of that same jaw.
    EXPECT_TRUE(controller->IsBodyPartValid(*controller->GetUpgradeInfo("Jaw")));      // the jaw already on it
    EXPECT_FALSE(controller->IsBodyPartValid(*controller->GetUpgradeInfo("Fangs")));   // another kind of jaw
    EXPECT_TRUE(controller->IsBodyPartValid(*controller->GetUpgradeInfo("Electro")));  // not a mouth part
    // Taking the jaw's entry out of the set is enough to make room for Fangs.
    controller->RemoveUpgradeInfo(*controller->GetUpgradeInfo("Jaw"));
    EXPECT_TRUE(controller->IsBodyPartValid(*controller->GetUpgradeInfo("Fangs")));
}

TEST_F(EditorControllerTest, PaymentsFollowTheOneTimeRuleAndTryPayRefusesWhatIsMissing) {
    Open(SlotWith({{"Spike", 0.5f, 0}}));
    const int start = controller->DNA();
    const auto fin = controller->GetUpgradeInfo("Fin");
    // The flag marks the copy that brings a type in or, for a refund, the one that takes it out.
    // For a one-time purchase only that copy moves the budget, here by 6 each way, so adding and
    // removing the type evens out.
    controller->Pay(*fin, false);  // a further copy of a one-time purchase
    EXPECT_EQ(controller->DNA(), start);
    controller->Pay(*fin, true);
    EXPECT_EQ(controller->DNA(), start - 6);
    controller->Refund(*fin, false);
    EXPECT_EQ(controller->DNA(), start - 6);
    controller->Refund(*fin, true);
    EXPECT_EQ(controller->DNA(), start);

    controller->SetDNA(10);
    // A price equal to the budget is accepted and leaves 0. A refused payment leaves the budget
    // untouched.
    EXPECT_TRUE(controller->TryPay(10));
    EXPECT_EQ(controller->DNA(), 0);
    EXPECT_FALSE(controller->TryPay(1));
    EXPECT_EQ(controller->DNA(), 0);
    EXPECT_EQ(BuilderUI().dnaLabel->text, "0");
}

TEST_F(EditorControllerTest, SavingWritesTheFileAndListsTheCreatureOnce) {
    Open(SlotWith({{"Spike", 0.5f, 0}}));
    // The save is changed directly, without an editor action, so the 2 read back later can only
    // come from writing the creature's present state.
    Save().texture = 2;
    controller->ui->creatureBuilderUI->footer->Save();
    EXPECT_EQ(ToastText(), "Saved");
    // The second save goes through the controller itself and must not list the id again.
    controller->Save();
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{creatureId});
    EXPECT_EQ(GlobalData::playerCreature->SaveSlot().Creature().texture, 2);
    // Saving makes the present state the one that later changes are measured against.
    EXPECT_FALSE(controller->HasUnsavedChanges());
}

TEST_F(EditorControllerTest, AFailedWriteIsNotReportedAsSaved) {
    Open(SlotWith({{"Spike", 0.5f, 0}}));
    // A folder where the file should be: the write fails.
    const std::filesystem::path file = Storage::DataPath() + GlobalData::playerCreature->FilePath() + ".txt";
    // Any file already there has to go first, since a folder cannot be created under a regular
    // file. The inner folder keeps the outer one from being empty, so a plain remove or rename
    // cannot clear the way.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");
    controller->ui->creatureBuilderUI->footer->Save();
    EXPECT_EQ(ToastText(), "Could not save the creature");
    // The id is not listed after a failed write, so the list does not name a creature that has no
    // file.
    EXPECT_TRUE(CreatureHelper::LoadAllCreaturesId().empty());

    // The path is still blocked when Apply tries to move on. The frame that follows gives a scene
    // change time to happen, and the editor must still be the current scene.
    BuilderUI().Apply();
    Steps(1);
    EXPECT_EQ(Scene::current, SceneName::CreatureEditor);
}

TEST_F(EditorControllerTest, PlayingSavesAndLoadsTheCellStage) {
    Open(SlotWith({{"Spike", 0.5f, 0}}));
    Save().texture = 1;
    // An empty scene is registered under the stage's number, so the change can complete without
    // building a stage.
    engine.scenes().Register(static_cast<int>(SceneName::CellStage), "cell-stage-stand-in", [] {});
    Drag(Labelled("Play"), Labelled("Play"), 1, 0);
    EXPECT_EQ(Scene::current, SceneName::CellStage);
    // Play was pressed without a save before it, so the texture can only have arrived through the
    // saving that Play does itself.
    EXPECT_EQ(GlobalData::playerCreature->SaveSlot().Creature().texture, 1);
}

TEST_F(EditorControllerTest, UpgradesTheBuilderLeftOutAreNamedAndNotSavedBack) {
    SaveSlot slot = SlotWith({{"Spike", 0.5f, 0}});
    // An upgrade the stage does not offer, as a shared creature from elsewhere might carry.
    auto unknown = std::make_shared<Stage::Cell::UpgradeSave>("Tentacle");
    unknown->AddObjectData(UpgradeObjectData({0.4f, 0, 0.1f}, 0, 0));
    // The slot hands out the base type. The cast reaches the cell creature's own list, where the
    // record is put directly.
    dynamic_cast<Stage::Cell::CreatureSave&>(slot.Creature()).upgrades.push_back(unknown);
    Open(slot);
    EXPECT_NE(ToastText().find("Tentacle"), std::string::npos) << ToastText();
    EXPECT_FALSE(Save().HasUpgrade("Tentacle"));
    // Only the Spike is charged, 4 of the 25. The part left out costs nothing.
    EXPECT_EQ(controller->DNA(), 25 - 4);
    // Leaving a part out already makes the open creature differ from the stored one, so it counts
    // as changed before any edit.
    EXPECT_TRUE(controller->HasUnsavedChanges());
    controller->Save();
    // Saving replaces the stored creature with the reduced one, so Tentacle is gone from it while
    // Spike stays.
    EXPECT_FALSE(GlobalData::playerCreature->SaveSlot().Creature().HasUpgrade("Tentacle"));
    EXPECT_TRUE(GlobalData::playerCreature->SaveSlot().Creature().HasUpgrade("Spike"));
}

TEST_F(EditorControllerTest, LeavingWithUnsavedChangesAsksFirst) {
    Open(SlotWith({{"Spike", 0.5f, 0}}));
    Keys({}, engine::KeyCode::Escape);
    EXPECT_EQ(Scene::current, SceneName::Menu) << "nothing changed: the editor leaves at once";

    Open(SlotWith({{"Spike", 0.5f, 0}}));
    // A change in the save is enough to count as unsaved, even without a recorded edit.
    Save().texture = 3;
    Keys({}, engine::KeyCode::Escape);
    // Escape now opens a window and does not leave. The scene stays the editor, and the topmost
    // window is the confirmation.
    EXPECT_EQ(Scene::current, SceneName::CreatureEditor);
    ASSERT_NE(controller->ui->windowsController->LastWindow(), nullptr);
    EXPECT_NE(dynamic_cast<ConfirmDialog*>(controller->ui->windowsController->LastWindow()), nullptr);
}

}  // namespace
