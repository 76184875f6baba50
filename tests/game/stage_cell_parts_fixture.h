#pragma once
// The body parts' tests: the cell fixture with physics, creatures with a blocking capsule,
// meat, and parts put on a creature as the assembly does (a placed node, the part's trigger
// under it, begun with the creature).

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "game/creature/builded_upgrade.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/parts/interactive_upgrade.h"
#include "tests/game/stage_cell_fixture.h"

namespace celltest {

class PartsTest : public CellTest {
protected:
    PartsTest() { engine.AddModule(std::make_unique<engine::Physics>()); }

    // A creature at `at` whose capsule blocks bodies, of a team of its own.
    TestCreature& Body(int size, engine::Vector3 at, const std::string& name = "Body") {
        TestCreature& creature = MakeCreature(size, name);
        creature.rigidbody->SetPosition(at);
        creature.transform().SetPosition(at);
        auto& capsule = creature.sceneObject().AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1);
        creature.mainCollider = &capsule;
        creature.team = ++teams;
        return creature;
    }

    Stage::Cell::Meat& MeatAt(engine::Vector3 at) {
        engine::SceneObject& object = engine::SceneObject::Create("Meat");
        object.transform().SetPosition(at);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        object.AddComponent<engine::Rigidbody>();
        return object.AddComponent<Stage::Cell::Meat>();
    }

    // A part placed at `local` on `owner`: the placed node with a model that has a one-clip
    // animation player, and the part's trigger sphere of `radius` under it.
    template <class Part>
    Part& Attach(Stage::Cell::Creature& owner, engine::Vector3 local, float radius = 0.25f) {
        engine::SceneObject& node = engine::SceneObject::Create("Placed", &owner.transform());
        node.transform().SetLocalPosition(local);
        engine::SceneObject& model = engine::SceneObject::Create("Model", &node.transform());
        auto clip = engine::AnimationClip::Create("active");
        clip->AddPositionKey("", 0, {});
        clip->AddPositionKey("", 0.5f, {});
        model.AddComponent<engine::AnimationPlayer>().AddClip(clip);
        engine::SceneObject& object = engine::SceneObject::Create("Part", &node.transform());
        auto& trigger = object.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(radius);
        trigger.SetIsTrigger(true);
        Part& part = object.AddComponent<Part>();
        part.collider = &trigger;
        BuildedUpgrade::Data data(node, node.transform(), UpgradeObjectData(1));
        part.Begin(owner, data);
        owner.interactiveUpgrades.emplace_back(&part);
        return part;
    }

    // The animation player of the model beside a part.
    static engine::AnimationPlayer& ModelPlayer(Stage::Cell::InteractiveUpgrade& part) {
        return *part.transform().parent()->Find("Model")->sceneObject().GetComponent<engine::AnimationPlayer>();
    }

    int teams = 100;
};

}  // namespace celltest
