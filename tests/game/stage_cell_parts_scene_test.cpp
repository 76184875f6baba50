// Body parts in the running cell stage: the catalogue's part templates carry their behaviours,
// the assembled player has one part per placed copy, and its jaw eats meat that it touches.

#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/sphere_collider.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/effects/enabled_drag.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/meat_controller.h"
#include "game/stage/cell/parts/jaw.h"
#include "game/stage/cell/parts/spike.h"
#include "game/stage/cell/parts/spikes_holder.h"
#include "game/stage/cell/player.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

using frametest::StageFrameTest;

using PartsInTheStage = StageFrameTest;

TEST_F(PartsInTheStage, ThePlayersJawAndSpikesAreBoundAndTheJawEatsMeatItTouches) {
    StartStage();
    Stage::Cell::Player& player = Player();
    std::map<std::string, int> parts;
    Stage::Cell::Jaw* jaw = nullptr;
    for (auto& part : player.interactiveUpgrades) {
        ASSERT_TRUE(part);
        ASSERT_TRUE(part->collider) << "every part has its trigger";
        // The comma puts the count and the pointer under the same if, so jaw is set when a part is
        // a Jaw and at no other time. With several jaws the last one would stay, which the
        // expected count of 1 below rules out.
        if (auto* j = dynamic_cast<Stage::Cell::Jaw*>(part.get())) ++parts["Jaw"], jaw = j;
        if (dynamic_cast<Stage::Cell::Spike*>(part.get())) ++parts["Spike"];
    }
    // The built-in creature: one jaw on the middle line, two spikes each with its mirror twin.
    EXPECT_EQ(parts, (std::map<std::string, int>{{"Jaw", 1}, {"Spike", 4}}));
    ASSERT_TRUE(jaw);
    EXPECT_EQ(player.mouth.get(), jaw);
    EXPECT_TRUE(player.GetComponent<Stage::Cell::SpikesHolder>());

    // The trigger's centre is in the jaw's local space, so TransformPoint below turns it into a
    // world position. The meat then appears right inside the bite, whatever place and turn the jaw
    // has on the body.
    auto* bite = dynamic_cast<engine::SphereCollider*>(jaw->collider.get());
    ASSERT_TRUE(bite);
    engine::SceneObject& meat = engine::Instantiate(*Stage().meatController->meatTemplate,
                                                    jaw->transform().TransformPoint(bite->center()), engine::Quaternion::identity);
    meat.name = "Bait";
    // Adds the component if the template brought none, so that the bait has one Meat and not two.
    if (!meat.GetComponent<Stage::Cell::Meat>()) meat.AddComponent<Stage::Cell::Meat>();
    bool hunted = false;
    // Runs for 30 frames at most and stops as soon as the bait is gone. The hunting state is
    // gathered frame by frame, because it may already be over when the loop ends.
    for (int frame = 0; frame < 30 && engine.world().Find("Bait"); ++frame) {
        Steps(1);
        hunted = hunted || player.IsHuntig();
    }
    EXPECT_TRUE(hunted) << "the jaw lunged at the meat";
    EXPECT_FALSE(engine.world().Find("Bait")) << "and ate it";
}

TEST_F(PartsInTheStage, ThePlayerDriftsOnlyWhileDragIsEnabled) {
    StartStage();
    Stage::Cell::Player& player = Player();
    // Infinite drag holds the body still, so a force can move it once the effect has put a finite
    // drag in its place.
    EXPECT_EQ(player.rigidbody->drag(), engine::Infinity);
    ASSERT_TRUE(player.TryAddEffect(std::make_shared<Stage::Cell::EnabledDrag>(player)));
    EXPECT_FLOAT_EQ(player.rigidbody->drag(), Stage::Cell::EnabledDrag::drag);
    player.rigidbody->AddForce({300, 0, 0});
    Steps(2);
    // The place reached after two steps is the reference for the end of the test: ten more steps
    // without the effect may shift the player by 0.05 at most.
    const float pushedTo = player.Position().x;
    EXPECT_GT(pushedTo, 0.05f) << "pushed while drag is enabled";
    player.TryEndEffect(Stage::Cell::Effect::Name::EnabledDrag);
    Steps(10);
    EXPECT_NEAR(player.Position().x, pushedTo, 0.05f) << "and still again once it ends";
}

}  // namespace
