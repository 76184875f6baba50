// Sea currents: one life of fading in, pushing and fading out, the pool, and the pace.

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/environment/sea_current.h"
#include "game/stage/cell/environment/sea_currents_controller.h"
#include "game/stage/cell/player.h"
#include "tests/game/stage_cell_environment_fixture.h"

namespace environmenttest {
namespace {

using namespace Stage::Cell;

// The currents run on the real stage and are counted in physics steps, 30 to the second. Tests
// look them up in the world instead of asking the controller, so pooled and hidden ones are seen
// too.
class CurrentsTest : public EnvironmentTest {
protected:
    SeaCurrentsController& BeginCurrents() {
        auto& currents = engine::SceneObject::Create("Currents").AddComponent<SeaCurrentsController>();
        currents.Begin(Stage());
        return currents;
    }
    // Every current made, shown or hidden, the template aside.
    std::vector<SeaCurrent*> Currents() const {
        // Passing true includes inactive objects. A finished current is hidden, not destroyed, and
        // would be missed otherwise.
        std::vector<SeaCurrent*> made;
        for (SeaCurrent* c : engine::World::current().FindObjectsOfType<SeaCurrent>(true))
            if (&c->sceneObject() != Stock().seaCurrent.get()) made.push_back(c);
        return made;
    }
};

TEST_F(CurrentsTest, ALifeFadesInPushesOnlyWhileFullAndFadesOut) {
    Start();
    SeaCurrentsController& currents = BeginCurrents();
    PhysicsSteps(1);
    ASSERT_EQ(Currents().size(), 1u) << "the first current begins at the end of the first frame";
    SeaCurrent& current = *Currents()[0];
    EXPECT_LE(engine::Vector3::Distance(current.transform().position(), Player().transform().position()),
              SeaCurrentsController::distanceFromPlayer + 1e-3f);
    // The angle is taken from x and -z, so it grows from +x towards -z.
    const float heading = std::atan2(-current.direction.z, current.direction.x) / engine::Deg2Rad;
    EXPECT_NEAR(heading, std::round(heading), 1e-3f) << "a whole-degree heading";

    Enemy& enemy = MakeEnemy(current.transform().position());
    int pushed = 0, firstPush = -1, enabled = 0;
    for (int i = 1; i <= SeaCurrent::lifeTime + 2; ++i) {
        // The velocity is cleared before each step, so a match below means a push in this very
        // step and not one left over from earlier.
        enemy.rigidbody->SetVelocity(engine::Vector3::zero);
        PhysicsSteps(1);
        if (current.collider->enabled()) ++enabled;
        if (engine::Vector3::Distance(enemy.rigidbody->velocity(), current.direction * SeaCurrent::pushVelocity) < 1e-3f) {
            ++pushed;
            if (firstPush < 0) firstPush = i;
        }
        if (i == SeaCurrent::fadingTime / 2) {
            EXPECT_NEAR(current.material->color().a, 0.5f, 0.05f);
        }
    }
    EXPECT_EQ(enabled, SeaCurrent::time);
    // The push may start or stop a step apart from the collider, so one step of difference is
    // allowed.
    EXPECT_NEAR(pushed, SeaCurrent::time, 1);
    EXPECT_GE(firstPush, SeaCurrent::fadingTime) << "no push while it fades in";
    EXPECT_FALSE(current.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(current.material->color().a, 0);
    // The finished current waits in the queue for its next use.
    EXPECT_EQ(currents.queue.size(), 1u);
}

TEST_F(CurrentsTest, EveryFifteenSecondsTheOneCopyIsReused) {
    Start();
    BeginCurrents();
    PhysicsSteps(1);
    ASSERT_EQ(Currents().size(), 1u);
    SeaCurrent* first = Currents()[0];
    const float arrowsAfterFirst = [&] {
        PhysicsSteps(SeaCurrent::lifeTime + 5);
        return first->arrowPosition;
    }();
    EXPECT_LT(arrowsAfterFirst, 0) << "the arrows scrolled while it was seen";
    // The life time cancels out. With a break of 15 s, 1 + 5 + 450 - 10 = 446 steps have run by
    // now, just short of the next start. The ten steps below go past it.
    PhysicsSteps(static_cast<int>(SeaCurrentsController::breakBetweenSeaCurrents * 30) - SeaCurrent::lifeTime - 10);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(first->arrowPosition, arrowsAfterFirst) << "the arrows stand still while it is hidden";
    PhysicsSteps(10);
    ASSERT_EQ(Currents().size(), 1u);
    // The same object is back, so the pool handed out its copy and made no second one.
    EXPECT_EQ(Currents()[0], first);
    EXPECT_TRUE(first->sceneObject().activeSelf()) << "the next current 15 s after the first";
}

}  // namespace
}  // namespace environmenttest
