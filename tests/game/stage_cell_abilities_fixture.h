#pragma once
// The abilities' tests: creatures assembled from saves by the cell stage's own hooks, with the
// six ability upgrades in the stock (their models carry "active" and "idle" clips), small
// particle templates the tests tune, physics without gravity, and a stage controller with its
// population. Creatures note every stamina payment.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/app/layer.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/stage/cell/abilities/abilities.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature_builder_behavour.h"
#include "game/stage/cell/creature_template.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "tests/game/builder_fixture.h"
#include "tests/game/stage_cell_fixture.h"

namespace abilitytest {

inline const std::vector<std::string> abilityIds = {"Electro", "Pump", "Spinner", "Speedup", "Ink", "Poison"};

// A creature that notes what it pays: every negative stamina change.
template <class Base>
class Paying : public Base {
    ENGINE_COMPONENT(Paying)
public:
    void SetStamina(float value) override {
        if (value < 0) paid.push_back(-value);
        Base::SetStamina(value);
    }
    std::vector<float> paid;
};
using Player = Paying<celltest::TestCreature>;
using Enemy = Paying<Stage::Cell::Enemy>;

class AbilitiesTest : public buildertest::BuilderTest {
protected:
    static constexpr float step = 1.0f / 30.0f;

    AbilitiesTest() {
        engine.AddModule(std::make_unique<engine::Physics>());
        engine::Physics::SetGravity({0, 0, 0});
        engine::Time::fixedDeltaTime = step;
        Stage::Cell::RegisterAbilities();

        buildertest::FixtureStock::Options options;
        for (const std::string& id : abilityIds) options.upgrades.push_back({id, Placement::Body, BodyPart::Default, false, false});
        fixture = std::make_unique<buildertest::FixtureStock>(options);
        stock = fixture->stock;
        holder = fixture->holder;
        for (const std::string& id : abilityIds) stock->upgrades.at(id)->improvement = Improvement::Ability;
        for (auto& level : stock->qualityLevels)
            for (auto& upgrade : level.upgrades) AddClips(upgrade->transform().GetChild(0).sceneObject());
        stock->electricEffect = &EmitterTemplate("Electric").sceneObject();
        stock->inkEffect = &EmitterTemplate("Ink").sceneObject();
        stock->poisonEffect = &EmitterTemplate("Poison").sceneObject();

        controller = &engine::SceneObject::Create("Controller").AddComponent<Stage::Cell::Controller>();
        controller->creaturesController = &engine::SceneObject::Create("Creatures").AddComponent<Stage::Cell::CreaturesController>();
        engine::SceneObject::Create("BuildedCreatures").AddComponent<BuildedCreatures>();
        behaviour = std::make_unique<Stage::Cell::CreatureBuilderBehavour>(*controller, *stock);
        data = std::make_unique<BuildCreatureData>(&CreatureTemplate(), nullptr, *stock, *behaviour);
    }

    // A clip of half a second that moves nothing.
    static void AddClips(engine::SceneObject& model) {
        auto& player = model.AddComponent<engine::AnimationPlayer>();
        for (const char* name : {"active", "idle"}) {
            auto clip = engine::AnimationClip::Create(name);
            clip->AddPositionKey("", 0, {});
            clip->AddPositionKey("", 0.5f, {});
            player.AddClip(clip);
        }
    }

    // Still particles that stay where they are born, emitted only when asked.
    engine::ParticleEmitter& EmitterTemplate(const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::Create(name + "Effect", &holder->transform());
        auto& emitter = object.AddComponent<engine::ParticleEmitter>();
        emitter.rateOverTime = 0;
        emitter.startSpeed = 0;
        emitter.startLifetime = 100;
        emitter.startSize = 4;
        emitter.simulationSpace = engine::ParticleEmitter::SimulationSpace::World;
        return emitter;
    }
    engine::ParticleEmitter& Template(engine::Ref<engine::SceneObject>& effect) {
        return *effect->GetComponent<engine::ParticleEmitter>();
    }

    engine::SceneObject& CreatureTemplate() {
        engine::SceneObject& object = engine::SceneObject::Create("CreatureTemplate", &holder->transform());
        object.SetLayer(Layer::Number::body);
        auto& body = object.AddComponent<engine::Rigidbody>();
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetDirection(engine::CapsuleCollider::ZAxis);
        auto& creatureTemplate = object.AddComponent<Stage::Cell::CreatureTemplate>();
        creatureTemplate.capsuleCollider = &capsule;
        creatureTemplate.rigidbody = &body;
        return object;
    }

    // A 3-bone creature with one copy of each upgrade at the body's centre line (no twin), or
    // beside it (x != 0: a copy and its mirror twin), at upgrade level `level`; its bones of
    // size `bonesSize`.
    template <class T = Player>
    T& Build(const std::vector<std::string>& ids, int level = 0, float x = 0, float bonesSize = 0) {
        Stage::Cell::CreatureSave save = MakeSave(3);
        save.bonesSizes.assign(3, bonesSize);
        float z = -0.2f;
        for (const std::string& id : ids) {
            Place(save, id, {x, 0, z += 0.1f});
            auto upgrade = std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(save.GetUpgrade(id));
            upgrade->level = level;
        }
        T& creature = BuildedCreatures::main->CreateTestCreature<T, Stage::Cell::CreatureTemplate>(*data, save);
        creature.SetSize(0);
        return creature;
    }

    template <class A, class T>
    static A& Get(T& creature, std::size_t index = 0) {
        auto* ability = dynamic_cast<A*>(creature.abilities.at(index).get());
        EXPECT_TRUE(ability) << "ability " << index;
        return *ability;
    }

    // A plain creature with a capsule on the body layer, of team `team`.
    celltest::TestCreature& Target(engine::Vector3 at, int team, const std::string& name = "Target") {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.SetLayer(Layer::Number::body);
        object.transform().SetPosition(at);
        auto& creature = object.AddComponent<celltest::TestCreature>();
        creature.rigidbody = &object.AddComponent<engine::Rigidbody>();
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1);
        creature.mainCollider = &capsule;
        creature.controller = controller;
        creature.team = team;
        creature.SetSize(0);
        return creature;
    }

    // A camera above the origin that sees 10 units around it.
    void LookDown() {
        auto& camera = engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 10;
        camera.transform().SetPositionAndRotation({0, 20, 0}, engine::Quaternion::Euler(90, 0, 0));
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(step);
    }

    Stage::Cell::Controller* controller = nullptr;
    std::unique_ptr<Stage::Cell::CreatureBuilderBehavour> behaviour;
    std::unique_ptr<BuildCreatureData> data;
};

}  // namespace abilitytest
