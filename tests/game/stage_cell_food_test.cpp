// Meat, its controller, blood stains and bounciness.

#include <cmath>

#include "engine/core/world.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "game/stage/cell/blood_stain.h"
#include "game/stage/cell/bounciness.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/meat_controller.h"
#include "tests/game/stage_cell_fixture.h"

namespace {

using celltest::CellTest;
using Stage::Cell::Meat;

// Holds the parts each meat test starts from: a template kept out of play and a controller that
// copies it. The template is given no Meat component here, so Pieces() counts only what the
// controller has put into play.
class MeatTest : public CellTest {
protected:
    MeatTest() {
        engine::SceneObject& templates = engine::SceneObject::Create("Templates");
        // The parent is switched off before the template is created under it, so the template's
        // body and collider are never live in the scene.
        templates.SetActive(false);
        meatTemplate = &engine::SceneObject::Create("MeatTemplate", &templates.transform());
        meatTemplate->tag = "Meat";
        meatTemplate->AddComponent<engine::Rigidbody>();
        meatTemplate->AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        engine::SceneObject& object = engine::SceneObject::Create("MeatController");
        controller = &object.AddComponent<Stage::Cell::MeatController>();
        controller->meatTemplate = meatTemplate;
    }

    // Searches the world afresh on each call. The pointers must not be kept across a Restart() and
    // the step after it, which remove the pieces.
    std::vector<Meat*> Pieces() { return engine::World::current().FindObjectsOfType<Meat>(); }

    engine::SceneObject* meatTemplate = nullptr;
    Stage::Cell::MeatController* controller = nullptr;
};

TEST_F(MeatTest, RemainsScatterAmountTimesFourTenthsAwayAndAreThrownOff) {
    struct Case { int amount; float distance; };
    // The distance is 0.4 times the amount: 5 pieces land 2.0 away and 2 pieces 0.8.
    for (auto [amount, distance] : {Case{5, 2.0f}, Case{2, 0.8f}}) {
        // A point off the origin shows that the ring is centred on the given place and not on the
        // world's centre.
        const engine::Vector3 at{3, 0, -4};
        controller->CreateMeat(at, amount);
        std::vector<Meat*> pieces = Pieces();
        ASSERT_EQ(static_cast<int>(pieces.size()), amount);
        for (Meat* meat : pieces) {
            const engine::Vector3 offset = meat->Position() - at;
            EXPECT_NEAR(offset.y, 0, 1e-6f);
            // Only the length on the ground plane is checked, since the direction of each piece is
            // left open. The throw below is measured the same way.
            EXPECT_NEAR(std::hypot(offset.x, offset.z), distance, 1e-4f);
            const engine::Vector3 v = meat->rigidbody->velocity();
            EXPECT_NEAR(v.y, 0, 1e-6f);
            EXPECT_NEAR(std::hypot(v.x, v.z), Meat::throwStrength, 1e-4f);
            EXPECT_EQ(meat->Size(), -2);
            EXPECT_EQ(meat->Type(), Stage::Cell::FoodType::Meat);
            EXPECT_TRUE(meat->sceneObject().CompareTag("Meat"));
        }
        // The step after the restart lets the destroyed pieces leave the world. Without it the
        // next case would count them along with its own.
        controller->Restart();
        Steps(1);
        EXPECT_TRUE(Pieces().empty());
    }
}

TEST_F(MeatTest, RestartClearsOnlyMeat) {
    controller->CreateMeat({}, 3);
    engine::SceneObject& other = engine::SceneObject::Create("Rock");
    controller->Restart();
    Steps(1);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_FALSE(other.isDestroying());
    EXPECT_FALSE(meatTemplate->isDestroying()) << "the template is not meat in play";
}

TEST_F(MeatTest, MeatIsNeverDangerousNorIgnoredAndItsMainColliderSwitches) {
    controller->CreateMeat({}, 1);
    Meat& meat = *Pieces().front();
    // The creature gets size -2, the same as the meat, so neither answer rests on a difference in
    // size.
    celltest::TestCreature& creature = MakeCreature(-2);
    EXPECT_FALSE(meat.IsDangerousTo(creature));
    EXPECT_FALSE(meat.ShouldBeIgnored(creature));
    ASSERT_TRUE(meat.mainCollider);
    // Inactive meat keeps its collider but as a trigger, so it no longer blocks bodies; Active()
    // makes it solid again.
    meat.Deactive();
    EXPECT_TRUE(meat.mainCollider->isTrigger());
    meat.Active();
    EXPECT_FALSE(meat.mainCollider->isTrigger());
    // The lookup goes from a collider back to its food, and must give this very piece through the
    // base class pointer.
    Stage::Cell::Food* found = nullptr;
    EXPECT_TRUE(Stage::Cell::Food::TryGet(*meat.mainCollider, found));
    EXPECT_EQ(found, &meat);
}

using BloodStainTest = CellTest;

TEST_F(BloodStainTest, ASpilledStainShowsItsCloudAtOnceAndLivesFiveSeconds) {
    engine::SceneObject& object = engine::SceneObject::Create("Blood");
    auto& emitter = object.AddComponent<engine::ParticleEmitter>();
    Stage::Cell::BloodStain& stain = object.AddComponent<Stage::Cell::BloodStain>();
    stain.SetSize(1.5f);
    EXPECT_FLOAT_EQ(object.transform().localScale().y, 1.5f);
    stain.Spill();
    EXPECT_TRUE(emitter.isPlaying());
    EXPECT_GT(emitter.particleCount(), 0) << "two seconds of cloud at once";
    // At 30 steps a second this is 120 steps, or four seconds. The 31 that follow make 151, one
    // past the 150 of five seconds.
    Steps(4 * 30);
    EXPECT_FALSE(object.isDestroying());
    Steps(1 * 30 + 1);
    // Looked up by name, because the references to the object and its parts are no longer valid
    // once it is gone.
    EXPECT_FALSE(engine::World::current().Find("Blood"));
}

class BouncinessTest : public CellTest {
protected:
    // Contacts need the physics module, so it is added before any test steps the engine.
    BouncinessTest() { engine.AddModule(std::make_unique<engine::Physics>()); }

    // A bouncy sphere at the origin and a ball rolling into it from +x.
    engine::Rigidbody& Ball() {
        engine::SceneObject& bouncy = engine::SceneObject::Create("Bouncy");
        bouncy.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        bounciness = &bouncy.AddComponent<Stage::Cell::Bounciness>();
        bounciness->onCollision = [this] { ++hits; };
        engine::SceneObject& ball = engine::SceneObject::Create("Ball");
        // The centres are 1.2 apart and the radii add up to 1.0, which leaves a gap of 0.2. At 3
        // units a second the ball covers 0.1 a step, so it touches after about two of the ten
        // steps.
        ball.transform().SetPosition({1.2f, 0, 0});
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        engine::Rigidbody& body = ball.AddComponent<engine::Rigidbody>();
        body.SetVelocity({-3, 0, 0});
        return body;
    }

    Stage::Cell::Bounciness* bounciness = nullptr;
    int hits = 0;
};

TEST_F(BouncinessTest, AnActiveBouncinessThrowsTheOtherBodyAway) {
    engine::Rigidbody& ball = Ball();
    bounciness->active = true;
    Steps(10);
    EXPECT_EQ(hits, 1);
    // The ball arrives at a speed of 3, so a plain rebound could not reach 10; the extra speed has
    // to come from the bounciness.
    EXPECT_GT(ball.velocity().x, 10) << "thrown back along +x";
}

TEST_F(BouncinessTest, AnInactiveBouncinessDoesNothing) {
    engine::Rigidbody& ball = Ball();
    // The same ten steps as in the active case, so the ball does reach the sphere and only the
    // flag differs.
    Steps(10);
    EXPECT_EQ(hits, 0);
    EXPECT_LT(ball.velocity().x, 10);
}

}  // namespace
