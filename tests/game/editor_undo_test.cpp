// Undo and redo over every kind of edit, with Ctrl+Z / Ctrl+Shift+Z and the footer's buttons:
// the creature, its DNA points and what the scene shows come back exactly.

#include <functional>

#include "editor_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/creature/body_builder.h"
#include "game/editor/appearance_panel.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/body_size_arrow.h"
#include "game/editor/bone.h"
#include "game/editor/bone_panel.h"
#include "game/editor/category_picker.h"
#include "game/editor/color_picker.h"
#include "game/editor/colors_picker.h"
#include "game/editor/upgrade_level_picker.h"
#include "game/editor/upgrade_panel.h"

using namespace editortest;

namespace {

// Opens a creature in the editor, edits it by scripted mouse drags or by direct calls on the
// panels, and compares the state before the edit, after it, after undo and after redo. Now()
// gathers that state into one Snapshot, so a single comparison covers the save text, the DNA and
// the scene. Each test calls Open first, because the helpers read the controller and the objects
// of the opened scene. Undo and Redo go through the keyboard, except in the footer test, which
// clicks the labelled buttons.
class EditorUndoTest : public EditorTest {
public:
    // A part off the midline is shown as a pair, and the twin carries the reflection flag, so the
    // first object without it is the one to grab. ScreenOfMain dereferences the result, so call
    // that only for a part that is on the body.
    UpgradeObject* Main(const std::string& id) {
        for (UpgradeObject* o : Objects(id))
            if (!o->reflection) return o;
        ADD_FAILURE() << "no " << id << " on the body";
        return nullptr;
    }
    engine::Vector2 ScreenOfMain(const std::string& id) { return ScreenOf(Main(id)->transform().position()); }
    void Undo() { Keys({engine::KeyCode::LeftControl}, engine::KeyCode::Z); }
    void Redo() { Keys({engine::KeyCode::LeftControl, engine::KeyCode::LeftShift}, engine::KeyCode::Z); }
    // What undo must bring back: the save, the budget and the objects shown.
    struct Snapshot {
        std::string text;
        int dna;
        // Twins count too, so a reflection left behind by an undo shows up even when the save text
        // already matches.
        std::size_t objects;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Now() { return {SaveText(), controller->DNA(), engine.world().FindObjectsOfType<UpgradeObject>().size()}; }
};

TEST_F(EditorUndoTest, EveryKindOfUpgradeAndAppearanceEditUndoesAndRedoes) {
    struct Case {
        const char* what;
        std::function<void(EditorUndoTest&)> edit;
    };
    const Case cases[] = {
        {"place", [](EditorUndoTest& t) { t.DropNew("Spike", {0.7f, 0, -0.35f}); }},
        {"move", [](EditorUndoTest& t) { t.Drag(t.ScreenOfMain("Fin"), t.ScreenOf({0.7f, 0, 0.5f}), 20, 14); }},
        {"remove", [](EditorUndoTest& t) { t.Drag(t.ScreenOfMain("Fin"), t.ListItem("Jaw"), 20, 14); }},
        {"resize",
         [](EditorUndoTest& t) {
             // Pressing and releasing on the same spot is a tap, which opens the part's panel
             // instead of moving the part.
             t.Drag(t.ScreenOfMain("Fin"), t.ScreenOfMain("Fin"), 1, 1);
             t.BuilderUI().upgradePanelWithLevel->upgradeSize->SetValue(3);
             // The size reaches the save when the panel closes, so without this call the edit
             // would leave the save text as it was.
             t.BuilderUI().upgradePanelWithLevel->Quit();
         }},
        {"level",
         [](EditorUndoTest& t) {
             t.Drag(t.ScreenOfMain("Fin"), t.ScreenOfMain("Fin"), 1, 1);
             // No Quit here, unlike the resize case: the new level has to show in the save text
             // from this call alone.
             t.BuilderUI().upgradePanelWithLevel->upgradeLevelPicker->AddLevel();
         }},
        {"pattern",
         [](EditorUndoTest& t) {
             auto& panel = *t.BuilderUI().appearancePanel;
             // Hands the panel the third child of the picker's first child as if it had been
             // clicked. It must differ from the pattern the creature opens with, or the check that
             // the edit changed something fails.
             panel.OnPickItem(*panel.texturePicker, CreatureEditor::CategoryPicker::Item{&panel.texturePicker->transform().GetChild(0).GetChild(2)});
         }},
        {"colour",
         [](EditorUndoTest& t) {
             auto& panel = *t.BuilderUI().appearancePanel;
             panel.OnPickColor(*panel.colorsPicker->colorPickers[1], engine::Color(0.1f, 0.2f, 0.9f, 1));
         }},
    };
    for (const Case& c : cases) {
        // Reopening the slot for each case starts it with an empty history, which the CanUndo
        // check after a single undo relies on.
        Open(SlotWith({{"Fin", 0.45f, 0.1f}, {"Eye", 0.2f, -0.8f}}, 3));
        const Snapshot before = Now();
        c.edit(*this);
        const Snapshot after = Now();
        // Guards the checks below: if an edit missed its target, before and after would be equal
        // and the undo comparison would pass without proving anything.
        ASSERT_NE(after.text, before.text) << c.what << ": the edit changed nothing";
        EXPECT_TRUE(controller->CanUndo()) << c.what;
        Undo();
        EXPECT_EQ(Now(), before) << c.what;
        // One edit must make exactly one history step, even a resize made of a slider change and a
        // panel close.
        EXPECT_FALSE(controller->CanUndo()) << c.what;
        Redo();
        EXPECT_EQ(Now(), after) << c.what;
        // The redone edit is in the editor but not in the stored slot, so it still counts as
        // unsaved.
        EXPECT_TRUE(controller->HasUnsavedChanges()) << c.what;
    }
}

TEST_F(EditorUndoTest, TheFooterButtonsFollowTheHistory) {
    Open(SlotWith({{"Eye", 0.2f, -0.8f}}, 3));
    CreatureEditor::Footer& footer = *BuilderUI().footer;
    Steps(1);
    EXPECT_FALSE(footer.undoButton->interactable());
    EXPECT_FALSE(footer.redoButton->interactable());
    const std::string before = SaveText();
    DropNew("Spike", {0.7f, 0, 0.6f});
    DropNew("Spike", {0.7f, 0, -0.3f});
    const std::string twoSpikes = SaveText();
    EXPECT_TRUE(footer.undoButton->interactable());
    // Two drops made two steps, so it takes two clicks to get back to the text taken before them.
    Drag(Labelled("Undo"), Labelled("Undo"), 1, 0);
    Drag(Labelled("Undo"), Labelled("Undo"), 1, 0);
    EXPECT_EQ(SaveText(), before);
    EXPECT_FALSE(footer.undoButton->interactable());
    EXPECT_TRUE(footer.redoButton->interactable());
    Drag(Labelled("Redo"), Labelled("Redo"), 1, 0);
    // One redo brings back only the first of the two spikes.
    EXPECT_EQ(std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(Save().GetUpgrade("Spike"))->objects.size(), 1u);
    // A new edit after an undo drops what could have been redone.
    DropNew("Eye", {0.7f, 0, 0.1f});
    // The slot opened with one Eye, so a count of two proves that the new edit landed. HasUpgrade
    // comes first because GetUpgrade's result is dereferenced.
    ASSERT_TRUE(Save().HasUpgrade("Eye") && Save().GetUpgrade("Eye")->ObjectsCount() == 2);
    EXPECT_FALSE(controller->CanRedo());
    EXPECT_NE(SaveText(), twoSpikes);
}

TEST_F(EditorUndoTest, BodyEditsUndoAndRedoWithTheModel) {
    Open();
    ASSERT_TRUE(controller->ui->bodyBuilderUI);
    BodyBuilder& body = *controller->creatureBuilder->bodyBuilder;
    // The head arrow dragged up the screen, away from the body: two more bones at the head.
    CreatureEditor::BodySizeArrow* head = nullptr;
    for (auto* arrow : engine.world().FindObjectsOfType<CreatureEditor::BodySizeArrow>())
        if (arrow->front) head = arrow;
    ASSERT_NE(head, nullptr);
    const engine::Vector2 from = ScreenOf(head->transform().position());
    Drag(from, from + engine::Vector2(0, 90), 10, 2);  // one step: 0.2 of the drag measure
    ASSERT_EQ(Save().bonesAmount, 3);
    ASSERT_EQ(body.bones.size(), 3u);
    controller->ui->bodyBuilderUI->bonePanel->SetBone(*engine.world().FindObjectOfType<CreatureEditor::Bone>());
    // A second edit on top of the drag, so the history now holds two steps: the added bones, then
    // the size of one bone.
    controller->ui->bodyBuilderUI->bonePanel->ChangeBoneSize(3);
    const std::string grown = SaveText();

    Undo();
    EXPECT_EQ(Save().bonesAmount, 3);
    // The first undo takes back only the size; the three bones stay.
    EXPECT_EQ(Save().bonesSizes, (std::vector<float>{0, 0, 0}));
    Undo();
    // The drag that added two bones is a single step, so one undo goes from three bones straight
    // to one.
    EXPECT_EQ(Save().bonesAmount, 1);
    EXPECT_EQ(controller->creatureBuilder->bodyBuilder->bones.size(), 1u) << "the model follows";
    EXPECT_EQ(engine.world().FindObjectsOfType<CreatureEditor::Bone>().size(), 1u) << "one handle per bone";
    Redo();
    Redo();
    EXPECT_EQ(SaveText(), grown);
    EXPECT_EQ(controller->creatureBuilder->bodyBuilder->bones.size(), 3u);
}

TEST_F(EditorUndoTest, UndoingABodyEditWhileBuildingTheCreatureGivesPartsTheNewBodyToLandOn) {
    Open();
    CreatureEditor::BodySizeArrow* head = nullptr;
    for (auto* arrow : engine.world().FindObjectsOfType<CreatureEditor::BodySizeArrow>())
        if (arrow->front) head = arrow;
    ASSERT_NE(head, nullptr);
    const engine::Vector2 from = ScreenOf(head->transform().position());
    Drag(from, from + engine::Vector2(0, 90), 10, 2);
    ASSERT_EQ(Save().bonesAmount, 3);
    Drag(Labelled("Next"), Labelled("Next"), 1, 0);
    ASSERT_TRUE(controller->ui->IsCreatureBuilding());
    // The body edit is undone from the creature building screen, after Next has already been
    // pressed with three bones.
    Undo();
    EXPECT_EQ(Save().bonesAmount, 1);
    // A dropped part needs a body surface under the pointer, so this only succeeds if the undo
    // also renewed the surface for the shorter body.
    DropNew("Spike", {0.7f, 0, 0.1f});
    EXPECT_TRUE(Save().HasUpgrade("Spike")) << "the one-bone body's surface was baked";
}

TEST_F(EditorUndoTest, NothingIsUndoneWhileAnUpgradeIsDragged) {
    Open(SlotWith({{"Eye", 0.2f, -0.8f}}, 3));
    DropNew("Spike", {0.7f, 0, 0.3f});
    engine::InputScript s;
    // The button stays down from here until the MouseUp three frames later, so Ctrl+Z arrives in
    // the middle of the drag.
    s.Frame().MouseMove(ListItem("Fin")).MouseDown();
    s.Frame().MouseMove(ScreenOf({0.7f, 0, -0.3f})).KeyDown(engine::KeyCode::LeftControl).KeyDown(engine::KeyCode::Z);
    s.Frame().KeyUp(engine::KeyCode::Z).KeyUp(engine::KeyCode::LeftControl);
    s.Frame().MouseUp();
    s.Frame();
    Run(std::move(s));
    // Placing the Spike is the latest step in the history, so an undo during the drag would have
    // removed it.
    EXPECT_TRUE(Save().HasUpgrade("Spike"));
    // The drag itself must also survive the key press and place its part on release.
    EXPECT_TRUE(Save().HasUpgrade("Fin"));
}

}  // namespace
