#pragma once
// The environment's tests: the cell stage scene as the game builds it, stepped one physics step
// per frame, with its own spawning held back so that each test places the objects it needs.

#include <string>

#include "engine/core/world.h"
#include "engine/physics/sphere_collider.h"
#include "game/app/save_slot.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/creature_helper.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature_template.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/environment/bubble.h"
#include "game/stage/cell/environment/objects_controller.h"
#include "game/stage/cell/initializer.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/parts/interactive_upgrade.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/stock.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace environmenttest {

// A body part of the wanted kind that does nothing but touch.
template <Stage::Cell::UpgradeProperty property>
class TestPart : public Stage::Cell::InteractiveUpgrade {
    ENGINE_COMPONENT(TestPart)
public:
    Stage::Cell::UpgradeProperty Properties() const override { return property; }
    void Begin(Stage::Cell::Creature&, BuildedUpgrade::Data&) override {}
};
using Spike = TestPart<Stage::Cell::UpgradeProperty::Sharp>;
using Sucker = TestPart<Stage::Cell::UpgradeProperty::None>;

class EnvironmentTest : public frametest::StageFrameTest {
protected:
    static constexpr float step = 1.0f / 30.0f;

    // The stage at `level`, with the bubbles' spawning held back.
    void Start(int level = 0) {
        Stage::Cell::Initializer::startLevel = level;
        StartStage();
        Stage::Cell::Initializer::startLevel = 0;
        Bubbles().maxObjectsAmount = 0;
        for (auto* bubble : engine::World::current().FindObjectsOfType<Stage::Cell::Bubble>())
            Bubbles().DeleteObject(bubble->sceneObject());
        Steps(1);
    }
    ~EnvironmentTest() override { Stage::Cell::Initializer::startLevel = 0; }

    Stage::Cell::Map& Map() const { return *Stage().map; }
    Stage::Cell::ObjectsController& Bubbles() const { return *Map().objectsControllers.front(); }
    Stage::Cell::Stock& Stock() const { return *Stage().stock; }

    // A copy of a stock template at `at`, as a controller makes it.
    static engine::SceneObject& Place(const engine::SceneObject& original, engine::Vector3 at) {
        return engine::Instantiate(original, at, engine::Quaternion::identity);
    }
    // The player's creature moved to `at` at once.
    void MovePlayer(engine::Vector3 at) const {
        Player().rigidbody->SetPosition(at);
        Player().transform().SetPosition(at);
    }
    // An enemy of the built-in kind `id`, at `at`.
    Stage::Cell::Enemy& MakeEnemy(engine::Vector3 at, const std::string& id = "5") {
        SaveSlot slot = CreatureHelper::LoadBuildInSlot(id);
        auto& enemy = BuildedCreatures::main->CreateTestCreature<Stage::Cell::Enemy, Stage::Cell::CreatureTemplate>(
            *Stage().creaturesController->buildCreatureData, slot.Creature());
        enemy.SetSize(0);
        enemy.rigidbody->SetPosition(at);
        enemy.transform().SetPosition(at);
        return enemy;
    }
    // A kinematic holder at `at` with a trigger sphere of part P under it.
    template <class P>
    P& Part(engine::Vector3 at, const std::string& name = "Part") {
        engine::SceneObject& holder = engine::SceneObject::Create(name);
        holder.transform().SetPosition(at);
        holder.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        engine::SceneObject& object = engine::SceneObject::Create(name + "Trigger", &holder.transform());
        auto& trigger = object.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(0.3f);
        trigger.SetIsTrigger(true);
        return object.AddComponent<P>();
    }

    void PhysicsSteps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(step);
    }
    static int Count(const char* name) {
        int n = 0;
        for (auto* o : engine::World::current().FindObjectsOfType<engine::Transform>())
            if (o->sceneObject().name.rfind(name, 0) == 0 && o->sceneObject().activeInHierarchy()) ++n;
        return n;
    }
};

}  // namespace environmenttest
