// Building the body with the mouse: the length arrows add and remove two bones at their end and
// stop at one and nine bones, the camera turns only when no arrow is dragged, and the bone
// handles open the bone panel, whose slider sizes the bone.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "game/creature/body_builder.h"
#include "game/creature/texture_builder.h"
#include "game/editor/body_size_arrow.h"
#include "game/editor/body_size_arrow_holder.h"
#include "game/editor/bone.h"
#include "game/editor/bone_panel.h"
#include "game/editor/building_body.h"
#include "game/editor/slider_holder.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/game/editor_body_test_fixture.h"

using CreatureEditor::BodySizeArrow;
using engine::Vector2;
using Sizes = std::vector<float>;

namespace {

// One step of a drag is 0.2 of the tripled viewport length along the arrow: 72 pixels of the
// 1080-pixel-high headless screen.
constexpr float step = 72;

class BodyBuildingInputTest : public editortest::BodyBuildingTest {
protected:
    CreatureEditor::BuildingBody* Action() const {
        return dynamic_cast<CreatureEditor::BuildingBody*>(
            controller->control->controlActionsController.FirstAction());
    }
    std::vector<CreatureEditor::Bone*> Handles() const {
        std::vector<CreatureEditor::Bone*> handles;
        for (const auto& bone : Action()->bones) handles.push_back(bone.get());
        return handles;
    }
    // The handles sit on the current bones in chain order and the arrows just past the ends.
    void ExpectShownFor(int bones) {
        ASSERT_EQ(Save().bonesAmount, bones);
        std::vector<CreatureEditor::Bone*> handles = Handles();
        ASSERT_EQ(static_cast<int>(handles.size()), bones);
        BodyBuilder& body = *controller->creatureBuilder->bodyBuilder;
        for (int i = 0; i < bones; ++i) {
            ASSERT_NE(handles[static_cast<std::size_t>(i)], nullptr);
            EXPECT_EQ(handles[static_cast<std::size_t>(i)]->id, i);
            EXPECT_EQ(handles[static_cast<std::size_t>(i)]->transform().parent(), &body.GetBone(i));
        }
        const float d = 0.6f + GlobalCreatureData::size[static_cast<std::size_t>(bones / 2)] * 0.5f;
        EXPECT_NEAR(Arrow(true).position().z, d, 1e-5f);
        EXPECT_NEAR(Arrow(false).position().z, -d, 1e-5f);
    }
};

TEST(BodySizeArrowAmount, StepsAreAFifthOfTheTripledDragAlongTheArrow) {
    struct Case { Vector2 direction, difference; int amount; };
    for (auto c : {Case{{0, 1}, {0, 0}, 0}, Case{{0, 1}, {0, 0.066f}, 0}, Case{{0, 1}, {0, 0.067f}, 1},
                   Case{{0, 1}, {0, 0.2f}, 3}, Case{{0, 1}, {0, -0.2f}, -3}, Case{{0, -1}, {0, 0.2f}, -3},
                   Case{{0, 1}, {0.5f, 0}, 0},  // across a vertical arrow: no length along it
                   // v.x + v.y = 0 exactly: counts as a drag with the arrow.
                   Case{{0.6f, 0.8f}, {0.1f * 0.8f, -0.1f * 0.6f}, 1}}) {
        EXPECT_EQ(BodySizeArrow::Amount(c.direction, c.difference), c.amount)
            << c.direction.x << "," << c.direction.y << " " << c.difference.x << "," << c.difference.y;
    }
}

TEST_F(BodyBuildingInputTest, TheHeadArrowAddsTwoBonesAtTheHeadAndTakesThemBack) {
    Open({2});
    ExpectShownFor(1);
    EXPECT_TRUE(editorStock->bodySizeArrowHolder->activeSelf());

    const Vector2 head = OnScreen(Arrow(true).position());
    Drag(head, {{0, step + 10}, {0, 0}});  // out one step, then back to the start
    EXPECT_EQ(Save().bonesSizes, Sizes({2}));
    ExpectShownFor(1);

    DragArrow(true, step + 10);
    EXPECT_EQ(Save().bonesSizes, Sizes({0, 0, 2}));
    EXPECT_EQ(controller->creatureBuilder->body.template_, controller->creatureBuilder->qualityLevel.bodies[1].template_);
    ExpectShownFor(3);
    EXPECT_TRUE(controller->CanUndo()) << "a drag is an edit";
}

TEST_F(BodyBuildingInputTest, TheTailArrowAddsAtTheTailAndTheHeadKeepsItsSizes) {
    Open({1, 2, 3});
    DragArrow(false, -(step + 10));  // the tail arrow points down the screen
    EXPECT_EQ(Save().bonesSizes, Sizes({1, 2, 3, 0, 0}));
    ExpectShownFor(5);
    DragArrow(false, step + 10);
    EXPECT_EQ(Save().bonesSizes, Sizes({1, 2, 3}));
    ExpectShownFor(3);
}

TEST_F(BodyBuildingInputTest, TheBodyStaysBetweenOneAndNineBonesAndChangesOnePairAFrame) {
    Open(Sizes(9, 1));
    DragArrow(true, step + 10);
    EXPECT_EQ(Save().bonesAmount, 9) << "no longer than nine bones";
    DragArrow(false, -(step + 10));
    EXPECT_EQ(Save().bonesAmount, 9);
    ExpectShownFor(9);

    DragArrow(true, -(4 * step + 10));  // four steps inward in one frame: one pair goes
    EXPECT_EQ(Save().bonesAmount, 7);

    Open({0});
    DragArrow(true, -(step + 10));
    EXPECT_EQ(Save().bonesAmount, 1) << "no shorter than one bone";
    DragArrow(false, step + 10);
    EXPECT_EQ(Save().bonesAmount, 1);
    ExpectShownFor(1);

    // Two steps out in one frame, then two more: each frame that reaches a new step adds one
    // pair, however far the drag jumped.
    Drag(OnScreen(Arrow(true).position()), {{0, 2 * step + 10}, {0, 4 * step + 10}});
    EXPECT_EQ(Save().bonesAmount, 5);

    // A jump that would pass the longest body is refused as a whole and leaves the drag where
    // it was: from seven bones, two steps at once do nothing, and coming back to one step adds
    // the last pair.
    Open(Sizes(7, 0));
    Drag(OnScreen(Arrow(true).position()), {{0, 2 * step + 10}, {0, 3 * step + 10}});
    EXPECT_EQ(Save().bonesAmount, 7);
    Drag(OnScreen(Arrow(true).position()), {{0, 2 * step + 10}, {0, step + 10}});
    EXPECT_EQ(Save().bonesAmount, 9);
    ExpectShownFor(9);
}

TEST_F(BodyBuildingInputTest, TheCameraTurnsOnlyWhenNoArrowIsDragged) {
    Open({0, 0, 0});
    const float start = cameraController->rotationX;
    const Vector2 head = OnScreen(Arrow(true).position());
    Drag(head, {{30, 0}, {60, 0}});  // sideways: no length, and no turn either
    EXPECT_FLOAT_EQ(cameraController->rotationX, start);
    EXPECT_EQ(Save().bonesAmount, 3);

    Drag({300, 300}, {{30, 0}, {60, 0}});
    EXPECT_LT(cameraController->rotationX, start) << "a drag to the right turns the view";
    EXPECT_FLOAT_EQ(cameraController->rotationY, 360) << "the top view keeps its elevation";
}

TEST_F(BodyBuildingInputTest, TappingAHandleOpensTheBonePanelWhoseSliderSizesThatBone) {
    Open({3, -2, 0});
    CreatureEditor::BonePanel& panel = *editorUI->bodyBuilderUI->bonePanel;
    EXPECT_FALSE(panel.IsOpen());

    Click(OnScreen(Handles()[1]->transform().position()));
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.bone.get(), Handles()[1]);
    EXPECT_FLOAT_EQ(panel.boneSize->slider->value(), -2);
    EXPECT_EQ(panel.boneSize->text->text, "-2");
    EXPECT_FLOAT_EQ(panel.boneSize->slider->minValue(), -5);
    EXPECT_FLOAT_EQ(panel.boneSize->slider->maxValue(), 5);

    panel.boneSize->slider->SetValue(4);
    EXPECT_EQ(Save().bonesSizes, Sizes({3, 4, 0}));
    BodyBuilder& body = *controller->creatureBuilder->bodyBuilder;
    EXPECT_NEAR(body.GetBone(1).localScale().x, 1.4f, 1e-5f);
    EXPECT_NEAR(body.Scale(), Save().BodyScale(), 1e-6f);
    EXPECT_NEAR(Handles()[1]->transform().localScale().z, 1 / body.GetBone(1).localScale().z, 1e-6f);

    Click({200, 200});  // empty water
    EXPECT_FALSE(panel.IsOpen());

    // A freshly added bone shows its size level 0.
    DragArrow(true, step + 10);
    Click(OnScreen(Handles()[0]->transform().position()));
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_FLOAT_EQ(panel.boneSize->slider->value(), 0);
    DragArrow(false, -(step + 10));
    EXPECT_FALSE(panel.IsOpen()) << "pressing an arrow closes the panel";
}

// Each drag and each slider change is one step of the editor's history; undoing it brings the
// bones, the handles and the arrows back with the save.
TEST_F(BodyBuildingInputTest, UndoAndRedoTakeBodyEditsBackAndForth) {
    Open({2});
    DragArrow(true, step + 10);
    DragArrow(false, -(step + 10));
    ASSERT_EQ(Save().bonesSizes, Sizes({0, 0, 2, 0, 0}));

    Click(OnScreen(Handles()[2]->transform().position()));
    editorUI->bodyBuilderUI->bonePanel->boneSize->slider->SetValue(-3);
    Click({200, 200});  // the release that ends the slider's edit
    ASSERT_EQ(Save().bonesSizes, Sizes({0, 0, -3, 0, 0}));

    ASSERT_TRUE(controller->Undo());
    EXPECT_EQ(Save().bonesSizes, Sizes({0, 0, 2, 0, 0}));
    EXPECT_NEAR(controller->creatureBuilder->bodyBuilder->GetBone(2).localScale().x, 1.2f, 1e-5f);
    ASSERT_TRUE(controller->Undo());
    EXPECT_EQ(Save().bonesSizes, Sizes({0, 0, 2}));
    ExpectShownFor(3);
    ASSERT_TRUE(controller->Undo());
    EXPECT_EQ(Save().bonesSizes, Sizes({2}));
    ExpectShownFor(1);
    EXPECT_FALSE(controller->Undo());

    ASSERT_TRUE(controller->Redo());
    ASSERT_TRUE(controller->Redo());
    EXPECT_EQ(Save().bonesSizes, Sizes({0, 0, 2, 0, 0}));
    ExpectShownFor(5);
    // The arrows work on the rebuilt body.
    DragArrow(true, step + 10);
    EXPECT_EQ(Save().bonesSizes, Sizes({0, 0, 0, 0, 2, 0, 0}));
    ExpectShownFor(7);
    EXPECT_FALSE(controller->CanRedo()) << "a new edit drops what could have been redone";
}

TEST_F(BodyBuildingInputTest, ClosingTheWindowHidesTheArrowsAndRemovesTheHandles) {
    Open({0});
    DragArrow(true, step + 10);
    std::vector<CreatureEditor::Bone*> handles = Handles();
    auto action = editorUI->bodyBuilderUI->buildingBody.lock();
    ASSERT_NE(action, nullptr);
    const int stackBefore = controller->control->controlActionsController.length();

    editorUI->windowsController->Close(*editorUI->bodyBuilderUI);
    EXPECT_EQ(controller->creatureBuilder->textureBuilder->textures[0], controller->creatureBuilder->body.texture)
        << "the base is repainted for the final body";
    EXPECT_FALSE(editorStock->bodySizeArrowHolder->activeSelf());
    EXPECT_TRUE(action->bones.empty());
    EXPECT_EQ(controller->control->controlActionsController.length(), stackBefore - 1);
    BodyBuilder& body = *controller->creatureBuilder->bodyBuilder;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body.GetBone(i).childCount(), 0) << "no handle left on bone " << i;
}

}  // namespace
