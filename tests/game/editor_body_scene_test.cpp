// A new creature's body shaped in the editor's own scene with the mouse, from the first arrow
// drag to the done button, which moves on to building the creature and saves the body.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/files.h"
#include "engine/ui/slider.h"
#include "game/app/player_creature_data.h"
#include "game/app/save_slot.h"
#include "game/creature/texture_builder.h"
#include "game/data/input_limits.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/bone.h"
#include "game/editor/bone_panel.h"
#include "game/editor/slider_holder.h"
#include "game/editor/stock.h"
#include "tests/game/editor_fixture.h"

namespace {

class EditorBodySceneTest : public editortest::EditorTest {
protected:
    // The head arrow is the holder's first child, so the order of the children matters here.
    engine::Transform& HeadArrow() const { return controller->stock->bodySizeArrowHolder->transform().GetChild(0); }
    // The shown handle of a bone.
    CreatureEditor::Bone* Handle(int id) {
        for (CreatureEditor::Bone* bone : engine.world().FindObjectsOfType<CreatureEditor::Bone>())
            if (bone->id == id && !bone->isDestroying()) return bone;
        return nullptr;
    }
};

TEST_F(EditorBodySceneTest, ANewBodyIsShapedWithTheMouseAndSavedWhenItIsDone) {
    Open();
    ASSERT_TRUE(controller->stock->bodySizeArrowHolder->activeSelf());
    const engine::Vector2 head = ScreenOf(HeadArrow().position());
    // A step is 72 pixels on a screen 1080 pixels high, so 100 pixels reach the first step but not
    // the second at 144. One pair is added, 1 + 2 = 3.
    Drag(head, head + engine::Vector2{0, 100});
    ASSERT_EQ(Save().bonesAmount, 3);

    ASSERT_NE(Handle(0), nullptr);
    Click(ScreenOf(Handle(0)->transform().position()));
    CreatureEditor::BonePanel& panel = *controller->ui->bodyBuilderUI->bonePanel;
    ASSERT_TRUE(panel.IsOpen());
    // Corners 0 and 2 are diagonal opposites, so their mean height is the middle of the track, and
    // two pixels in from corner 2 is just inside its right end.
    const auto track = panel.boneSize->slider->sceneObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    Click({track[2].x - 2, (track[0].y + track[2].y) / 2});  // the slider's thick end
    // Handle 0 belongs to the head, so the slider's maximum of 5 lands in the first entry.
    EXPECT_EQ(Save().bonesSizes, (std::vector<float>{5, 0, 0}));
    EXPECT_EQ(panel.boneSize->text->text, "5");

    Click(Labelled("Next"));
    EXPECT_TRUE(controller->ui->IsCreatureBuilding());
    EXPECT_FALSE(controller->stock->bodySizeArrowHolder->activeSelf());
    EXPECT_EQ(Handle(0), nullptr) << "the handles go with the body-building window";
    EXPECT_EQ(controller->creatureBuilder->textureBuilder->textures[0], controller->creatureBuilder->body.texture);

    const std::filesystem::path file = Storage::DataPath() + GlobalData::playerCreature->FilePath() + ".txt";
    ASSERT_TRUE(std::filesystem::exists(file)) << "moving on saves the creature";
    // The file itself is read and parsed, so the check covers what was written and not just the
    // creature held in memory.
    SaveSlot saved = TxtUtils::Deserialize<SaveSlot>(engine::Files::ReadAll(file.string(), InputLimits::creatureText));
    EXPECT_EQ(saved.Creature().bonesSizes, (std::vector<float>{5, 0, 0}));
}

}  // namespace
