// Placing upgrades with the mouse: new objects from the list, mirror pairs, midline places,
// taps and holds on placed objects, removal onto the list, the DNA rules, the body-part rule and
// the size and level panels.

#include <cmath>

#include "editor_fixture.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/app/layer.h"
#include "game/editor/upgrade_information.h"
#include "game/editor/upgrade_level_picker.h"
#include "game/editor/upgrade_panel.h"

using namespace editortest;

namespace {

// Drags parts between the list and the body with scripted mouse input, then checks the save, the
// objects in the scene, the DNA budget, the toasts and the panels. OpenWith puts a three-bone
// creature into the slot and opens it; Stored reads the save, while Objects and Main read the
// scene. The two views count differently: a mirrored pair is one stored copy but two scene
// objects. A stored position is flat, with x across the body and y holding the world's z along it.
class EditorUpgradesTest : public EditorTest {
protected:
    // A three-bone creature with an eye at the tail, so that it opens with its upgrades.
    void OpenWith(std::vector<Copy> copies = {}) {
        copies.push_back({"Eye", 0.2f, -0.8f});
        slot = SlotWith(copies, 3);
        Open(slot);
        ASSERT_TRUE(controller->ui->IsCreatureBuilding());
    }
    // The save's copies of the upgrade.
    std::vector<Stage::Cell::UpgradeSave::ObjectData> Stored(const std::string& id) {
        // An upgrade that is not in the save gives an empty list instead of a null, so tests can
        // compare its size with 0 for a refused part.
        auto upgrade = std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(Save().GetUpgrade(id));
        return upgrade ? upgrade->objects : std::vector<Stage::Cell::UpgradeSave::ObjectData>{};
    }
    UpgradeObject* Main(const std::string& id) {
        for (UpgradeObject* o : Objects(id))
            if (!o->reflection) return o;
        // Null when the part is not on the body, with no test failure recorded. The callers
        // dereference the result, so they need the part to be there.
        return nullptr;
    }
    engine::Vector2 ScreenOfMain(const std::string& id) { return ScreenOf(Main(id)->transform().position()); }
    // Where a ray along the midline from far out meets the body's tip (+1 head, -1 tail).
    static float TipZ(float end) {
        engine::RaycastHit hit;
        // Starts ten units outside the chosen end and looks back towards the centre: for -1 it
        // starts at z = -10 and heads to +z. The layer mask limits the ray to the body, so an eye
        // or another part cannot be hit first.
        EXPECT_TRUE(engine::Physics::Raycast({0, 0.001f, 10 * end}, {0, 0, -end}, hit, engine::Infinity, Layer::body));
        return hit.point.z;
    }
    bool PanelOpen(bool withLevel) {
        // Upgrades with levels, such as Electro, open one panel and those without, such as Spike,
        // open the other, so a test has to say which one it expects.
        auto& panel = withLevel ? *BuilderUI().upgradePanelWithLevel : *BuilderUI().upgradePanel;
        return panel.IsOpen();
    }

    // Kept after opening so that a test can change the stored creature and open it again.
    SaveSlot slot;
};

TEST_F(EditorUpgradesTest, ANewObjectGivesTheSamePairOnEitherSide) {
    for (float side : {1.0f, -1.0f}) {
        OpenWith();
        const int dna = controller->DNA();
        // For side -1 the part is dropped at x = -0.7, yet the stored copy must still be the one
        // on +x.
        DropNew("Spike", {0.7f * side, 0, 0.1f});
        const auto stored = Stored("Spike");
        ASSERT_EQ(stored.size(), 1u) << side;
        EXPECT_GT(stored[0].position.x, 0.2f) << "the main object is on +x";
        EXPECT_NEAR(stored[0].position.y, 0.1f, 0.05f);
        const auto objects = Objects("Spike");
        ASSERT_EQ(objects.size(), 2u);
        int reflections = 0;
        for (UpgradeObject* o : objects) {
            reflections += o->reflection;
            // The main object must be on +x and its twin on the other side, whichever side the
            // pointer was on.
            EXPECT_EQ(o->transform().position().x > 0, !o->reflection);
        }
        EXPECT_EQ(reflections, 1);
        // The pair costs 4 once, not 4 for each half.
        EXPECT_EQ(controller->DNA(), dna - 4);
        EXPECT_FALSE(BuilderUI().upgradeInformation->IsOpen()) << "the information closes on release";
    }
}

TEST_F(EditorUpgradesTest, APartTouchingItsOwnTwinGoesOntoTheMidlineAlone) {
    struct Case {
        const char* id;
        float pointerZ;
        float expectedZ;  // NAN: the body's tip that way
        float height;     // of the built object above the body's plane
    };
    for (auto [id, pointerZ, expectedZ, height] :
         {Case{"Spike", 1.9f, NAN, 0}, Case{"Spike", -1.9f, NAN, 0}, Case{"Crest", 0.3f, 0.3f, 1}}) {
        OpenWith();
        // At x = 0.01 the part and its mirror image would touch, so it has to snap to x = 0, which
        // is why the stored x is compared exactly.
        DropNew(id, {0.01f, 0, pointerZ});
        const auto stored = Stored(id);
        ASSERT_EQ(stored.size(), 1u) << id << " " << pointerZ;
        EXPECT_EQ(stored[0].position.x, 0.0f) << id;
        // NAN equals nothing, itself included, so it needs isnan. A pointer at z = 1.9 is then
        // checked against the head tip found by the ray, and one at -1.9 against the tail tip.
        const float z = std::isnan(expectedZ) ? TipZ(pointerZ > 0 ? 1.0f : -1.0f) : expectedZ;
        EXPECT_NEAR(stored[0].position.y, z, 0.02f) << id << " " << pointerZ;
        const auto objects = Objects(id);
        ASSERT_EQ(objects.size(), 1u) << "no twin on the midline";
        EXPECT_FALSE(objects[0]->sibling);
        // The Crest is dropped with y = 0 but ends up at height 1, on top of the body, while a
        // Spike at either tip stays in the body's plane.
        EXPECT_NEAR(objects[0]->transform().position().y, height, 0.05f) << id;
    }
}

TEST_F(EditorUpgradesTest, ATapOpensTheSizePanelAndLeavesTheObjectWhereItWas) {
    OpenWith({{"Spike", 0.45f, 0.1f}});
    const auto before = Stored("Spike");
    // Released within 0.2 s, even though the pointer moved: the object does not follow yet.
    Drag(ScreenOfMain("Spike"), ScreenOf({0.7f, 0, 0.6f}), 4, 1);
    EXPECT_TRUE(PanelOpen(false));
    EXPECT_FALSE(PanelOpen(true));
    ASSERT_EQ(Stored("Spike").size(), 1u);
    EXPECT_EQ(Stored("Spike")[0].position, before[0].position);
    EXPECT_EQ(Objects("Spike").size(), 2u);
}

TEST_F(EditorUpgradesTest, HoldingShowsTheInformationThenTheObjectFollows) {
    OpenWith({{"Spike", 0.45f, 0.1f}});
    const int dna = controller->DNA();
    const engine::Vector2 from = ScreenOfMain("Spike");
    engine::InputScript s;
    s.Frame().MouseMove(from).MouseDown();
    for (int i = 0; i < 15; ++i) s.Frame();
    bool informationShown = false;
    // Polled after each frame and never reset, so the flag stays true if the information was open
    // in any one of them.
    Run(std::move(s), [&] { informationShown = informationShown || BuilderUI().upgradeInformation->IsOpen(); });
    EXPECT_TRUE(informationShown);
    Drag(from, ScreenOf({0.7f, 0, 0.6f}), 10, 2);  // a new press: the first one was never released
    engine::InputScript up;
    up.Frame().MouseUp();
    Run(std::move(up));
    const auto stored = Stored("Spike");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NEAR(stored[0].position.y, 0.6f, 0.05f);
    EXPECT_EQ(controller->DNA(), dna) << "moving is free";
    // A press held this long is a move and not a tap, so no size panel may open.
    EXPECT_FALSE(PanelOpen(false));
}

TEST_F(EditorUpgradesTest, AJustPlacedObjectMovesAndGoesWithoutACopyLeftBehind) {
    OpenWith();
    DropNew("Spike", {0.7f, 0, 0.137f});
    ASSERT_EQ(Stored("Spike").size(), 1u);
    Drag(ScreenOfMain("Spike"), ScreenOf({0.7f, 0, 0.6f}), 20, 14);
    // A move that added a copy instead of shifting the old one would store two here.
    ASSERT_EQ(Stored("Spike").size(), 1u);
    EXPECT_NEAR(Stored("Spike")[0].position.y, 0.6f, 0.05f);
    Drag(ScreenOfMain("Spike"), ListItem("Fin"), 20, 14);
    // A copy left behind by the earlier move would keep the upgrade in the save after this
    // removal.
    EXPECT_FALSE(Save().HasUpgrade("Spike"));
}

TEST_F(EditorUpgradesTest, DraggingOntoTheListRemovesAndRefundsAPlacedObjectAndDropsANewOne) {
    OpenWith({{"Spike", 0.45f, 0.1f}});
    const int dna = controller->DNA();
    Drag(ScreenOfMain("Spike"), ListItem("Fin"), 20, 14);
    EXPECT_FALSE(Save().HasUpgrade("Spike"));
    EXPECT_TRUE(Objects("Spike").empty());
    EXPECT_EQ(controller->DNA(), dna + 4);
    // The controller's own entry for the upgrade has to go as well, not just the save's.
    EXPECT_EQ(controller->upgradesInfo.count("Spike"), 0u);

    // A new part released over the list was never bought, so the DNA stays at the value reached by
    // the refund above.
    Drag(ListItem("Fin"), ListItem("Jaw"), 10, 2);
    EXPECT_FALSE(Save().HasUpgrade("Fin"));
    EXPECT_EQ(controller->DNA(), dna + 4);
}

TEST_F(EditorUpgradesTest, RemovingTheLastObjectOfALevelTwoUpgradeRefundsItsLevels) {
    OpenWith({{"Electro", 0.45f, 0.1f}});
    SetLevel(slot, "Electro", 2);
    // The level was changed in the slot after the first opening, so the creature is opened again
    // for the editor to load it.
    Open(slot);
    // Of 25 points, 14 go to the part and 10 to each of its two levels, which leaves -9: a
    // creature that costs more than the budget still opens.
    EXPECT_EQ(controller->DNA(), 25 - 14 - 20);
    Drag(ScreenOfMain("Electro"), ListItem("Fin"), 20, 14);
    EXPECT_FALSE(Save().HasUpgrade("Electro"));
    // Removing the only copy returns the 14 and the 20 for the levels together, from -9 back to
    // 25.
    EXPECT_EQ(controller->DNA(), 25);
}

TEST_F(EditorUpgradesTest, TheInformationNamesThePartAndWhatAnotherCopyCosts) {
    struct Case {
        const char* id;
        const char* cost;
    };
    // A Fin is on the creature already: more fins are free, as it is a one-time purchase; a
    // Spike costs 4 a copy however many there are.
    for (auto [id, cost] : {Case{"Fin", "0"}, Case{"Spike", "4"}, Case{"Electro", "14"}}) {
        OpenWith({{"Fin", 0.45f, 0.1f}, {"Spike", 0.45f, 0.5f}});
        engine::InputScript s;
        s.Frame().MouseMove(ListItem(id)).MouseDown();
        s.Frame().MouseMove(ScreenOf({0.8f, 0, -0.4f}));
        // The script ends with the button still down, so the part is still being dragged when the
        // information is read; the second script releases it.
        Run(std::move(s));
        ASSERT_TRUE(BuilderUI().upgradeInformation->IsOpen()) << id;
        EXPECT_EQ(BuilderUI().upgradeInformation->id->text, id);
        EXPECT_EQ(BuilderUI().upgradeInformation->cost->text, cost) << id;
        engine::InputScript up;
        up.Frame().MouseUp();
        Run(std::move(up));
        EXPECT_FALSE(BuilderUI().upgradeInformation->IsOpen());
    }
}

TEST_F(EditorUpgradesTest, APurchaseNeedsTheWholePrice) {
    struct Case {
        int dna;
        bool placed;
    };
    // With 4 points the Spike is bought and 0 are left; with 3 it is refused and all 3 stay.
    for (auto [dna, placed] : {Case{4, true}, Case{3, false}}) {
        OpenWith();
        controller->SetDNA(dna);
        DropNew("Spike", {0.7f, 0, 0.1f});
        EXPECT_EQ(Save().HasUpgrade("Spike"), placed) << dna;
        EXPECT_EQ(controller->DNA(), placed ? 0 : dna);
        if (!placed) {
            EXPECT_EQ(ToastText(), "Not enough DNA points");
            EXPECT_TRUE(Objects("Spike").empty());
        }
    }
}

TEST_F(EditorUpgradesTest, ASecondKindOfJawIsRefused) {
    OpenWith({{"Jaw", 0, 0.9f}});
    const int dna = controller->DNA();
    // Fangs and Jaw are different upgrades for the same body part, so the second kind is turned
    // away.
    DropNew("Fangs", {0.7f, 0, 0.1f});
    EXPECT_EQ(ToastText(), "Only one type of Jaw is allowed");
    EXPECT_FALSE(Save().HasUpgrade("Fangs"));
    EXPECT_EQ(controller->DNA(), dna);
    DropNew("Jaw", {0.7f, 0, -0.2f});
    // One copy from the opened creature and the one just dropped.
    EXPECT_EQ(Stored("Jaw").size(), 2u) << "more of the same jaw is fine";
}

TEST_F(EditorUpgradesTest, ASixthKindOfAbilityGoesBackToTheList) {
    // Abilities along the midline, clear of the flank where the new part is dropped.
    const std::vector<Copy> four{{"Electro", 0, 1.1f}, {"Pump", 0, 0.7f}, {"Spinner", 0, 0.3f}, {"Speedup", 0, -0.1f}};
    std::vector<Copy> five = four;
    five.push_back({"Ink", 0, -0.5f});
    struct Case {
        std::vector<Copy> abilities;
        const char* dropped;
        std::size_t stored;  // the dropped upgrade's copies in the save afterwards
    };
    // Four kinds plus Poison make five, which is allowed, and five plus Poison make six, which is
    // not. A second Electro adds no new kind, and a Fin does not count as an ability, so both fit
    // beside five.
    for (const auto& [abilities, dropped, stored] :
         {Case{four, "Poison", 1}, Case{five, "Poison", 0}, Case{five, "Electro", 2}, Case{five, "Fin", 1}}) {
        OpenWith(abilities);
        // Enough points for each part, so that only the limit on kinds can refuse one.
        controller->SetDNA(100);
        DropNew(dropped, {0.7f, 0, 0.5f});
        EXPECT_EQ(Stored(dropped).size(), stored) << dropped << " onto " << abilities.size();
        // The checks below describe a refusal, so the cases that placed their part stop here.
        if (stored > 0) continue;
        EXPECT_EQ(ToastText(), "Only 5 types of ability are allowed");
        EXPECT_EQ(controller->DNA(), 100) << "nothing is paid";
        EXPECT_TRUE(Objects(dropped).empty()) << "the part goes back to the list";
    }
}

TEST_F(EditorUpgradesTest, AnObjectCannotBePlacedOnAnotherOne) {
    OpenWith({{"Spike", 0.45f, 0.1f}});
    const int dna = controller->DNA();
    // Aims at the Spike itself, so the pointer is over another part instead of bare body.
    DropNew("Fin", Main("Spike")->transform().position());
    EXPECT_FALSE(Save().HasUpgrade("Fin"));
    EXPECT_EQ(controller->DNA(), dna);
    EXPECT_EQ(Stored("Spike").size(), 1u);
}

TEST_F(EditorUpgradesTest, TheSizePanelResizesThePairAndStoresTheSizeWhenItCloses) {
    OpenWith({{"Spike", 0.45f, 0.1f}});
    Drag(ScreenOfMain("Spike"), ScreenOfMain("Spike"), 1, 1);
    ASSERT_TRUE(PanelOpen(false));
    CreatureEditor::UpgradePanel& panel = *BuilderUI().upgradePanel;
    EXPECT_EQ(panel.upgradeSize->value(), 0);
    // Size 2 shows as a scale of 1.2 on both objects at once, while the save keeps 0 until Quit.
    panel.upgradeSize->SetValue(2);
    for (UpgradeObject* o : Objects("Spike"))
        EXPECT_NEAR(o->transform().lossyScale().x, 1.2f, 1e-4f) << "the twin too, whatever the body scale";
    EXPECT_EQ(Stored("Spike")[0].size, 0) << "stored when the panel closes";
    panel.Quit();
    EXPECT_EQ(Stored("Spike")[0].size, 2);
}

TEST_F(EditorUpgradesTest, TheLevelPickerChargesTenALevelWithinZeroToThree) {
    OpenWith({{"Electro", 0.45f, 0.1f}});
    Drag(ScreenOfMain("Electro"), ScreenOfMain("Electro"), 1, 1);
    ASSERT_TRUE(PanelOpen(true));
    CreatureEditor::UpgradeLevelPicker& picker = *BuilderUI().upgradePanelWithLevel->upgradeLevelPicker;
    controller->SetDNA(35);
    EXPECT_FALSE(picker.minusButton->interactable());
    // Three levels at 10 each take 35 down to 5 and reach the top level, where the plus button
    // switches off.
    for (int i = 0; i < 3; ++i) picker.AddLevel();
    EXPECT_EQ(picker.Level(), 3);
    EXPECT_EQ(controller->DNA(), 5);
    EXPECT_FALSE(picker.plusButton->interactable());
    EXPECT_TRUE(picker.minusButton->interactable());
    picker.RemoveLevel();
    // Taking a level off gives its 10 points back, from 5 to 15.
    EXPECT_EQ(controller->DNA(), 15);
    // One point short of a level, so the next call must leave both the level and the points alone
    // and only show the toast.
    controller->SetDNA(9);
    picker.AddLevel();
    EXPECT_EQ(ToastText(), "Not enough DNA points");
    EXPECT_EQ(picker.Level(), 2);
    EXPECT_EQ(controller->DNA(), 9);
}

}  // namespace
