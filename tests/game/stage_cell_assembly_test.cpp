// Assembling a cell creature from a save: abilities by registered name, interactive parts on
// every placed object (mirrored ones turned around), improvements by upgrade level, and the
// capsule fitted to the built body.

#include <cmath>
#include <memory>

#include "engine/core/component_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_build_error.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature_builder_behavour.h"
#include "game/stage/cell/creature_template.h"
#include "game/stage/cell/parts/mouth.h"
#include "tests/game/builder_fixture.h"
#include "tests/game/stage_cell_fixture.h"

namespace {

using celltest::TestAbility;
using celltest::TestCreature;
using Stage::Cell::Creature;

// A mouth that notes its owner and the data it was begun with.
class NotingMouth : public Stage::Cell::Mouth {
    ENGINE_COMPONENT(NotingMouth)
public:
    // The comparison is strict, so food of the creature's own size is refused.
    bool IsEatable(Stage::Cell::Food& food) const override { return food.Size() < creature->size; }
    // Keeps the transform of the placed object, which the mirror test compares with the part's
    // parent.
    void OnBegin(BuildedUpgrade::Data& data) override { placed = data.transform; }
    engine::Ref<engine::Transform> placed;
};

// A creature that keeps what the assembly hands its own hook.
class KeepingCreature : public TestCreature {
    ENGINE_COMPONENT(KeepingCreature)
public:
    void OnCreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade,
                                     const std::vector<engine::Ref<Stage::Cell::InteractiveUpgrade>>& list) override {
        // One entry per call, holding the upgrade's id and its number of parts, so a mirrored pair
        // of jaws leaves a single {"Jaw", 2}.
        kept.emplace_back(upgrade->Id(), list.size());
    }
    std::vector<std::pair<std::string, std::size_t>> kept;
};

// The fixture stock's upgrades, plus an ability named like the test ability class.
buildertest::FixtureStock::Options StockOptions() {
    buildertest::FixtureStock::Options options;
    // The id has to match the class name registered below, since an ability upgrade is turned into
    // a component by name.
    options.upgrades.push_back({"TestAbility", Placement::Body, BodyPart::Default, false, false});
    return options;
}

class CreatureAssembly : public buildertest::BuilderTest {
protected:
    // The order matters: the stock exists before its schemas are changed, and the controller and
    // stock exist before the behaviour and the build data that are made from them.
    CreatureAssembly() {
        // Thirty steps a second make a cost of 30 a second exactly 1 a step, which the ability
        // test's 0.7 at level 3 rests on: 1 x (1 - 3 x 0.1).
        engine::Time::fixedDeltaTime = 1.0f / 30.0f;
        engine::ComponentRegistry::Register<TestAbility>("Stage.Cell.TestAbility");
        fixture = std::make_unique<buildertest::FixtureStock>(StockOptions());
        stock = fixture->stock;
        holder = fixture->holder;
        // This template is what gives Jaw its interactive parts; the three lines after it set what
        // the other upgrades improve.
        Schema("Jaw").template_ = &MakeMouthTemplate();
        Schema("Fin").improvement = Improvement::Speed;
        Schema("Eye").improvement = Improvement::Agility;
        Schema("TestAbility").improvement = Improvement::Ability;

        engine::SceneObject& controllerObject = engine::SceneObject::Create("Controller");
        controller = &controllerObject.AddComponent<Stage::Cell::Controller>();
        engine::SceneObject& builded = engine::SceneObject::Create("BuildedCreatures");
        // Build goes through BuildedCreatures::main, so this component has to be in the scene
        // before the first creature is built.
        builded.AddComponent<BuildedCreatures>();
        behaviour = std::make_unique<Stage::Cell::CreatureBuilderBehavour>(*controller, *stock);
        data = std::make_unique<BuildCreatureData>(&MakeCreatureTemplate(), nullptr, *stock, *behaviour);
    }

    // Returns the stock's own schema, so a change shows in every creature built from it
    // afterwards. An unknown id throws instead of adding an entry.
    UpgradeSchema& Schema(const std::string& id) { return *stock->upgrades.at(id); }

    engine::SceneObject& MakeMouthTemplate() {
        // The part hangs under the holder, so it is not a scene root and does not count in
        // RootCount.
        engine::SceneObject& part = engine::SceneObject::Create("JawPart", &holder->transform());
        auto& trigger = part.AddComponent<engine::CapsuleCollider>();
        trigger.SetIsTrigger(true);
        // The collider is linked by hand, because the tests read it through this field when the
        // creature is switched off and on.
        part.AddComponent<NotingMouth>().collider = &trigger;
        return part;
    }

    // Makes the object a creature is copied from. The capsule and rigidbody are handed over
    // through the CreatureTemplate component, which the finished creature no longer carries.
    engine::SceneObject& MakeCreatureTemplate(int capsuleDirection = engine::CapsuleCollider::ZAxis) {
        engine::SceneObject& object = engine::SceneObject::Create("CreatureTemplate", &holder->transform());
        auto& body = object.AddComponent<engine::Rigidbody>();
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetDirection(capsuleDirection);
        auto& creatureTemplate = object.AddComponent<Stage::Cell::CreatureTemplate>();
        creatureTemplate.capsuleCollider = &capsule;
        creatureTemplate.rigidbody = &body;
        return object;
    }

    // The upgrade must already be placed in the save. If it is missing or of another type the cast
    // gives null and the assertion fails, but that leaves only this helper: the calling test runs
    // on.
    static void SetLevel(Stage::Cell::CreatureSave& save, const std::string& id, int level) {
        auto upgrade = std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(save.GetUpgrade(id));
        ASSERT_TRUE(upgrade);
        upgrade->level = level;
    }

    // T chooses the creature class, so a test can pass KeepingCreature to watch the assembly's
    // hook.
    template <class T = TestCreature>
    T& Build(Stage::Cell::CreatureSave& save) {
        return BuildedCreatures::main->CreateTestCreature<T, Stage::Cell::CreatureTemplate>(*data, save);
    }

    Stage::Cell::Controller* controller = nullptr;
    // Declared before data, which is made from it: members are destroyed in reverse order, so the
    // build data goes first.
    std::unique_ptr<Stage::Cell::CreatureBuilderBehavour> behaviour;
    std::unique_ptr<BuildCreatureData> data;
};

TEST_F(CreatureAssembly, ACreatureWithoutUpgradesGetsItsBaseValuesAndNothingElse) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    TestCreature& creature = Build(save);
    EXPECT_FLOAT_EQ(creature.speed, Creature::moveSpeed);
    EXPECT_FLOAT_EQ(creature.rotationSpeed, Creature::rotationSpeed2);
    EXPECT_EQ(creature.controller, controller);
    EXPECT_TRUE(creature.abilities.empty());
    EXPECT_TRUE(creature.interactiveUpgrades.empty());
    EXPECT_EQ(creature.mainCollider.get(), creature.GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(creature.rigidbody.get(), creature.GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(creature.GetComponent<Stage::Cell::CreatureTemplate>()) << "the template component is removed";
    EXPECT_FLOAT_EQ(creature.modelScale, 1);
}

// Both creatures come from the same save, so a differing team cannot stem from the save.
TEST_F(CreatureAssembly, TeamsAreDrawnPerCreature) {
    Stage::Cell::CreatureSave save = MakeSave(1);
    TestCreature& a = Build(save);
    TestCreature& b = Build(save);
    EXPECT_NE(a.team, b.team);
}

TEST_F(CreatureAssembly, SpeedAndAgilityUpgradesMultiplyByTheirLevels) {
    Stage::Cell::CreatureSave save = MakeSave(5);
    Place(save, "Fin", {0.5f, 0, 0});
    Place(save, "Eye", {0, 0, 0.5f});
    SetLevel(save, "Fin", 2);
    SetLevel(save, "Eye", 1);
    TestCreature& creature = Build(save);
    // Speed at level 2: 1/6 x 1.2 x 2; agility at level 1: 1.8 x 2 x 1.5. A mirrored pair is one upgrade.
    EXPECT_NEAR(creature.speed, 0.4f, 1e-6f);
    EXPECT_NEAR(creature.rotationSpeed, 5.4f, 1e-5f);
    // The improvements are bit flags, and the equality also rules out any flag besides these two.
    EXPECT_EQ(creature.improvements, static_cast<int>(Improvement::Speed) | static_cast<int>(Improvement::Agility));
}

TEST_F(CreatureAssembly, AMirroredPairOfMouthsGivesTwoPartsTheSecondTurnedAround) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    // An x of 0.4 is off the centre line, so the jaw gets a mirrored twin.
    Place(save, "Jaw", {0.4f, 0, 0.6f});
    KeepingCreature& creature = Build<KeepingCreature>(save);
    ASSERT_EQ(creature.interactiveUpgrades.size(), 2u);
    auto* first = dynamic_cast<NotingMouth*>(creature.interactiveUpgrades[0].get());
    auto* second = dynamic_cast<NotingMouth*>(creature.interactiveUpgrades[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->transform().localEulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(second->transform().localEulerAngles().y, 180, 1e-3f);
    // Each copy hangs under its placed object and knows the creature; the last begun is the mouth.
    EXPECT_EQ(first->transform().parent(), first->placed.get());
    EXPECT_EQ(first->creature.get(), &creature);
    EXPECT_EQ(creature.mouth.get(), second);
    // The placed jaw lies on the positive x side and its twin on the negative one, and the sign of
    // direction.x follows the side.
    EXPECT_GT(first->direction.x, 0);
    EXPECT_LT(second->direction.x, 0);
    EXPECT_EQ(creature.kept, (std::vector<std::pair<std::string, std::size_t>>{{"Jaw", 2}}));

    // Deactive turns the main collider into a trigger and disables the mouths' colliders; Active
    // undoes both.
    creature.Deactive();
    EXPECT_TRUE(creature.mainCollider->isTrigger());
    EXPECT_FALSE(first->collider->enabled());
    creature.Active();
    EXPECT_FALSE(creature.mainCollider->isTrigger());
    EXPECT_TRUE(second->collider->enabled());
}

TEST_F(CreatureAssembly, AbilityUpgradesBecomeTheRegisteredAbilityInBuildOrder) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    // Fin improves speed and yields no ability, so the list below must hold one entry although two
    // upgrades are placed.
    Place(save, "Fin", {0.5f, 0, 0});
    Place(save, "TestAbility", {0, 0, 0.2f});
    SetLevel(save, "TestAbility", 3);
    TestCreature& creature = Build(save);
    ASSERT_EQ(creature.abilities.size(), 1u);
    auto* ability = dynamic_cast<TestAbility*>(creature.abilities[0].get());
    ASSERT_TRUE(ability);
    // The ability is a component of the creature's own object, unlike the mouths, which hang under
    // the placed ones.
    EXPECT_EQ(&ability->sceneObject(), &creature.sceneObject());
    EXPECT_EQ(ability->creature.get(), &creature);
    // Its running cost falls by a tenth per upgrade level: 30 a second at level 3 is 0.7 a step.
    EXPECT_NEAR(ability->cost, 0.7f, 1e-6f);
    EXPECT_FLOAT_EQ(ability->startCost, 10);
    EXPECT_EQ(ability->requiredSurplus, 15);
}

TEST_F(CreatureAssembly, AnAbilityUpgradeThatNamesNoClassCannotBeBuilt) {
    // No ability class is registered under this id, so the lookup by name has to fail during the
    // build.
    Schema("Spike").improvement = Improvement::Ability;
    Stage::Cell::CreatureSave save = MakeSave(3);
    Place(save, "Spike", {0, 0, 0.2f});
    // Counted after the save is ready and right before the build, so any difference comes from the
    // failed build alone.
    const std::size_t roots = RootCount();
    EXPECT_THROW(Build(save), CreatureBuildError);
    EXPECT_EQ(RootCount(), roots) << "the half-built creature is removed";
}

TEST_F(CreatureAssembly, TheCapsuleFollowsTheBodyOrLiesAcrossAWideOne) {
    // A long body: the capsule keeps its axis along the body.
    Stage::Cell::CreatureSave save = MakeSave(5);
    TestCreature& creature = Build(save);
    auto* capsule = creature.GetComponent<engine::CapsuleCollider>();
    const float length = buildertest::BodyLength(5);
    EXPECT_EQ(capsule->direction(), engine::CapsuleCollider::ZAxis);
    EXPECT_NEAR(capsule->height(), length, 0.05f);
    EXPECT_NEAR(capsule->radius(), buildertest::bodyRadius, 0.02f);
    EXPECT_NEAR(capsule->center().z, 0, 0.02f);

    // A one-bone body made three times as wide is wider than long: the capsule lies across
    // it, as long as the body is wide and as thick as the body is long.
    auto& widened = stock->qualityLevels[1].bodies[0].template_->transform().GetChild(1).sceneObject();
    // This is the mesh of the stock's template, so it has to be widened before the wide creature
    // is built from it.
    auto& mesh = *widened.GetComponent<engine::SkinnedMeshRenderer>()->mesh;
    std::vector<engine::Vector3> vertices = mesh.vertices();
    for (engine::Vector3& v : vertices) v.x *= 3;
    mesh.SetVertices(std::move(vertices));
    // The expected capsule size is worked out from the renderer's bounds, so these must match the
    // widened vertices.
    mesh.RecalculateBounds();
    Stage::Cell::CreatureSave wide = MakeSave(1);
    // With a single bone the average scale is that bone's own, the 1.5 used below.
    wide.bonesSizes = {5};
    TestCreature& round = Build(wide);
    auto* across = round.GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(across->direction(), engine::CapsuleCollider::XAxis);
    const engine::Bounds bounds = round.Renderer()->bounds();
    const float averageBoneScale = 1.5f;
    EXPECT_NEAR(across->radius(), bounds.size().z / 2, 1e-4f);
    // The height takes the bone scale while the radius above does not. A body 2 wide has an extent
    // of 1, which gives 2 x 1 x 1.5 = 3.
    EXPECT_NEAR(across->height(), 2 * bounds.extents.x * averageBoneScale, 1e-4f);
    // A capsule no higher than twice its radius is just a sphere, and its direction would then
    // mean nothing.
    EXPECT_GT(across->height(), 2 * across->radius());
}

}  // namespace
