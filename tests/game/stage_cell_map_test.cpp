// The map: episodes with their extra controllers and pictures, the objects' pacing and range,
// and the background's drift.

#include <typeinfo>

#include "engine/core/time.h"
#include "engine/render/gpu_garbage.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/stage/cell/environment/bubbles_controller.h"
#include "game/stage/cell/environment/ice_controller.h"
#include "game/stage/cell/environment/krakens_controller.h"
#include "game/stage/cell/environment/puffers_controller.h"
#include "game/stage/cell/environment/sea_current.h"
#include "game/stage/cell/environment/sea_currents_controller.h"
#include "game/stage/cell/environment/sea_weeds_controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"
#include "tests/game/stage_cell_environment_fixture.h"

namespace environmenttest {
namespace {

using namespace Stage::Cell;

// Puts the map into a level, by Start or by SetId followed by BeginLevel, and reads back its
// episode, controllers and background. SetId has to come first, since BeginLevel takes its episode
// from the level it is given. The tests of pacing and range set a controller's maximum, count and
// next creation time by hand, then step the physics and watch objectsAmount, which creation raises
// and deletion lowers.
class MapTest : public EnvironmentTest {};

// The kind of the episode's extra controller, by name; "none" without one.
std::string ExtraOf(const Stage::Cell::Map& map) {
    if (!map.levelObjectController) return "none";
    const engine::Behaviour& extra = *map.levelObjectController;
    if (dynamic_cast<const PuffersController*>(&extra)) return "puffers";
    if (dynamic_cast<const IceController*>(&extra)) return "ice";
    if (dynamic_cast<const SeaWeedsController*>(&extra)) return "seaweed";
    if (dynamic_cast<const SeaCurrentsController*>(&extra)) return "currents";
    if (dynamic_cast<const KrakensController*>(&extra)) return "krakens";
    // A controller of another kind gets a name of its own, so it can't pass for "none" in a
    // comparison.
    return "unknown";
}

TEST_F(MapTest, EachEpisodeBringsItsControllerAndPicture) {
    // The sea currents run by themselves, so they never join the map's list.
    struct Case { int level; int episode; const char* extra; int controllers; };
    // An episode lasts two levels, so its number is half the level's, rounded down: 7 gives 3 and
    // 19 gives 9. The bubbles account for one controller and an extra one makes it two, except for
    // the currents, which stay at 1.
    for (auto [level, episode, extra, controllers] :
         {Case{0, 0, "none", 1}, Case{3, 1, "puffers", 2}, Case{7, 3, "ice", 2}, Case{10, 5, "seaweed", 2},
          Case{14, 7, "currents", 1}, Case{19, 9, "krakens", 2}, Case{22, 11, "none", 1}}) {
        Start(level);
        const Stage::Cell::Map& map = Map();
        EXPECT_EQ(map.currentEpisode, episode) << level;
        EXPECT_EQ(ExtraOf(map), extra) << level;
        EXPECT_EQ(map.objectsControllersAmount, controllers) << level;
        EXPECT_EQ(map.objectsControllers.size(), static_cast<std::size_t>(controllers)) << level;
        EXPECT_EQ(map.background->sharedMaterial()->mainTexture(), map.backgroundTextures.at(static_cast<std::size_t>(episode)))
            << level;
    }
}

TEST_F(MapTest, TheNextEpisodeDropsTheExtraControllerButLeavesItsComponent) {
    Start(2);
    ASSERT_EQ(ExtraOf(Map()), "puffers");
    Level().SetId(3);
    Map().BeginLevel(Level());
    EXPECT_EQ(ExtraOf(Map()), "puffers") << "level 3 is still episode 1";
    // Level 4 opens episode 2, which has no extra controller.
    Level().SetId(4);
    Map().BeginLevel(Level());
    EXPECT_EQ(ExtraOf(Map()), "none");
    EXPECT_EQ(Map().objectsControllersAmount, 1);
    ASSERT_EQ(Map().objectsControllers.size(), 1u);
    EXPECT_TRUE(dynamic_cast<BubblesController*>(Map().objectsControllers[0].get()));
    EXPECT_TRUE(Bubbles().GetComponent<PuffersController>()) << "the dropped controller stays on the objects object";
}

TEST_F(MapTest, OnlyTheShownPictureKeepsAGpuCopy) {
    Start(0);
    const auto& pictures = Map().backgroundTextures;
    // The test indexes the first three pictures, so fewer must end it here.
    ASSERT_GE(pictures.size(), 3u);
    // As the renderer leaves textures it has uploaded (a headless run makes no GPU copies).
    for (std::uint32_t i = 0; i < 3; ++i) {
        pictures[i]->gpu.texture = 100 + i;
        // The current generation goes with the name, so that valid() takes the copy for a live
        // one.
        pictures[i]->gpu.generation = engine::gpu::contextGeneration();
    }
    // Gives one digit for each of the three pictures, picture 0 first: "011" means that only
    // picture 0 has lost its copy.
    const auto resident = [&] {
        std::string held;
        for (std::size_t i = 0; i < 3; ++i) held += pictures[i]->gpu.valid() ? '1' : '0';
        return held;
    };
    struct Case { int level; const char* held; };
    // Level 1 is still episode 0, so nothing is freed. Level 2 shows picture 1 and frees 0, level
    // 4 shows picture 2 and frees 1, and level 5 changes nothing. Back at level 0 picture 2 goes
    // too, and picture 0 does not return, since nothing uploads it here.
    for (auto [level, held] : {Case{1, "111"}, Case{2, "011"}, Case{4, "001"}, Case{5, "001"}, Case{0, "000"}}) {
        Level().SetId(level);
        Map().BeginLevel(Level());
        EXPECT_EQ(resident(), held) << "level " << level;
    }
    EXPECT_EQ(pictures[2]->gpu.texture, 0u);
    // The names queued for deletion were never made by GL: no renderer may see them.
    engine::gpu::PendingGarbage().textures.clear();
}

TEST_F(MapTest, SeaCurrentsKeepComingInLaterEpisodes) {
    Start(14);
    Level().SetId(16);
    Map().BeginLevel(Level());
    ASSERT_EQ(ExtraOf(Map()), "none");
    const auto shown = [] {
        int n = 0;
        // Adds 1 for a current whose object is active, so a hidden one still in the world does not
        // count.
        for (auto* current : engine::World::current().FindObjectsOfType<SeaCurrent>()) n += current->sceneObject().activeSelf();
        return n;
    };
    PhysicsSteps(SeaCurrent::lifeTime + 10);
    EXPECT_EQ(shown(), 0);
    // Together with the wait above this makes the break's steps plus 10, as the lifetime cancels
    // out: (life + 10) + (break - life). The next current has then just appeared.
    PhysicsSteps(static_cast<int>(SeaCurrentsController::breakBetweenSeaCurrents * 30) - SeaCurrent::lifeTime);
    EXPECT_EQ(shown(), 1) << "the currents' routine runs on after its episode";
}

TEST_F(MapTest, ObjectsComeAtAPaceUpToTheirMaximum) {
    Start();
    ObjectsController& bubbles = Bubbles();
    bubbles.maxObjectsAmount = 4;
    // A time already past, so the first bubble need not wait.
    bubbles.newCreation = 0;
    // Held where they appear, so that none reaches the player and pops.
    const auto hold = [] {
        for (auto* bubble : engine::World::current().FindObjectsOfType<Bubble>())
            bubble->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3::zero);
    };
    // Below zero means that the fourth bubble has not come yet; the loop gives up after 200 steps.
    double fourthAt = -1;
    for (int frame = 0; frame < 200 && fourthAt < 0; ++frame) {
        PhysicsSteps(1);
        hold();
        if (bubbles.objectsAmount == 4) fourthAt = engine::Time::timeSinceLevelLoad;
    }
    ASSERT_GE(fourthAt, 0) << "four bubbles were not made";
    // The wait after a creation grows with the number alive: 0.8 s and 0.25 s for each, so 1.8 s
    // with four.
    EXPECT_NEAR(bubbles.newCreation - fourthAt, 0.8 + 4 * 0.25, 1e-4);
    // 90 steps are 3 s, longer than the wait of 1.8 s, so it is the maximum that holds the fifth
    // back.
    PhysicsSteps(90);
    EXPECT_EQ(bubbles.objectsAmount, 4) << "no fifth while four are alive";

    auto bubbleObjects = engine::World::current().FindObjectsOfType<Bubble>();
    ASSERT_FALSE(bubbleObjects.empty());
    bubbles.DeleteObject(bubbleObjects.front()->sceneObject());
    bubbles.DeleteObject(bubbleObjects.front()->sceneObject());
    EXPECT_EQ(bubbles.objectsAmount, 3) << "an object deleted twice counts out once";
    PhysicsSteps(2);
    EXPECT_EQ(bubbles.objectsAmount, 4) << "its time long past, the next comes at once";
}

TEST_F(MapTest, NewObjectsAppearTwentyUnitsFromThePlayerTowardWhomTheyDrift) {
    Start();
    // Away from the origin, so that a distance measured from the origin instead of the player
    // would show.
    MovePlayer({3, 0, -4});
    Bubbles().maxObjectsAmount = 1;
    Bubbles().newCreation = 0;
    PhysicsSteps(2);
    auto bubbles = engine::World::current().FindObjectsOfType<Bubble>();
    ASSERT_EQ(bubbles.size(), 1u);
    const engine::Vector3 at = bubbles[0]->transform().position();
    // The bubble may have drifted for a step or two already, hence the wide tolerance.
    EXPECT_NEAR(engine::Vector3::Distance(at, Player().transform().position()), ObjectsController::distance, 0.5f);
    const engine::Vector3 velocity = bubbles[0]->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.magnitude(), Bubble::beginningSpeed, 1e-3f);
    EXPECT_GT(engine::Vector3::Dot(velocity, Player().transform().position() - at), 0) << "it drifts toward the player";
}

TEST_F(MapTest, ObjectsLeavingTheRangeAreDeletedOnceEach) {
    Start(18);  // the krakens' episode: an object of many colliders
    // The bubbles' controller is entry 0 of the list and the episode's extra one follows it.
    ObjectsController& krakens = *Map().objectsControllers.at(1);
    // No new krakens may come, and those already made are deleted below, so the one placed by hand
    // is the only one left.
    krakens.maxObjectsAmount = 0;
    for (auto* made : engine::World::current().FindObjectsOfType<Kraken::Holder>()) krakens.DeleteObject(made->sceneObject());
    // Objects put down with Place do not pass through the controllers, so their counts are set to
    // match.
    Bubbles().objectsAmount = 1;
    krakens.objectsAmount = 1;
    engine::SceneObject& bubble = Place(*Stock().bubble, {5, 0, 0});
    engine::SceneObject& kraken = Place(*Stock().kraken, {0, 0, 8});
    // Both objects have to be inside the range for a while before they can be seen to leave it.
    PhysicsSteps(2);
    bubble.transform().SetPosition({45, 0, 0});
    kraken.transform().SetPosition({0, 0, 48});
    PhysicsSteps(3);
    EXPECT_EQ(Bubbles().objectsAmount, 0);
    EXPECT_EQ(krakens.objectsAmount, 0) << "every collider of the kraken left, but it counts once";
    EXPECT_EQ(Count("Bubble"), 0);
    EXPECT_EQ(engine::World::current().FindObjectsOfType<Kraken::Holder>().size(), 0u);
}

TEST_F(MapTest, TheBackgroundDriftsWhileThePlayerStandsStill) {
    Start();
    const engine::Vector2 before = Map().background->sharedMaterial()->mainTextureOffset();
    const float move = Map().move;
    Steps(6);
    const engine::Vector2 after = Map().background->sharedMaterial()->mainTextureOffset();
    // One movementSpeed is added per frame, so six frames give six of them; the picture's offset
    // must shift by the same length.
    EXPECT_NEAR(Map().move - move, 6 * Stage::Cell::Map::movementSpeed, 1e-6f);
    EXPECT_NEAR((after - before).magnitude(), 6 * Stage::Cell::Map::movementSpeed, 1e-5f);
    EXPECT_NEAR(Map().background->transform().position().y, Stage::Cell::Map::backgroundDepth, 1e-5f);
}

}  // namespace
}  // namespace environmenttest
