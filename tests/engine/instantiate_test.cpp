/*
 * Checks what cloning a tree of scene objects does to the state and the pointers inside it. Each
 * test builds an original in the fixture's world, calls Instantiate, and compares the copy with
 * the source through small components that count their hooks or point at other objects. References
 * into the tree must land on the copy's own parts, references out of it must keep their target,
 * and both must be settled before the copy's Awake runs. Later tests cover inactive sources,
 * placement under a parent, copying by component, and components that repair their raw pointers
 * themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;

namespace {

struct Health : Behaviour {
    ENGINE_COMPONENT(Health)
    float value = 100;
    // The counters are ordinary fields, so a copy starts from the original's numbers and adds its
    // own hooks on top.
    int awakeCount = 0, startCount = 0, updateCount = 0;

protected:
    void Awake() override { ++awakeCount; }
    void Start() override { ++startCount; }
    void Update() override { ++updateCount; }
};

// Points at things inside and outside its own tree.
struct Linker : Behaviour {
    ENGINE_COMPONENT(Linker)
    Ref<SceneObject> self;
    Ref<Transform> childTransform;
    Ref<Health> childHealth;
    Ref<SceneObject> outside;
    std::vector<Ref<Health>> list;
    bool sawRemappedInAwake = false;

protected:
    // AddComponent wakes the original at once, while self is still empty, so its flag stays false.
    // A true flag on a copy can therefore only come from the copy's own Awake.
    void Awake() override { sawRemappedInAwake = self && self.get() == &sceneObject(); }
};

}  // namespace

TEST_F(EngineTest, InstantiateCopiesStateAndRemapsInnerReferences) {
    auto& outside = SceneObject::Create("outside");
    auto& root = SceneObject::Create("creature");
    root.tag = "Enemy";
    root.SetLayer(10);
    auto& child = SceneObject::Create("jaw", &root.transform());
    child.transform().SetLocalPosition({0, 0, 2});
    auto& health = child.AddComponent<Health>();
    health.value = 42;
    auto& linker = root.AddComponent<Linker>();
    linker.self = Ref<SceneObject>(root);
    linker.childTransform = Ref<Transform>(child.transform());
    linker.childHealth = Ref<Health>(health);
    linker.outside = Ref<SceneObject>(outside);
    linker.list = {Ref<Health>(health), Ref<Health>(health)};

    // Moving the root after placing the jaw carries the jaw along: local (0, 0, 2) under (5, 0, 0)
    // gives world (5, 0, 2), which the copy must reproduce.
    root.transform().SetPosition({5, 0, 0});
    auto& copy = Instantiate(root);
    auto* copyLinker = copy.GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    ASSERT_EQ(copy.transform().childCount(), 1);
    SceneObject& copyChild = copy.transform().GetChild(0).sceneObject();

    EXPECT_EQ(copy.name, "creature");
    EXPECT_EQ(copy.tag, "Enemy");
    EXPECT_EQ(copy.layer(), 10);
    EXPECT_EQ(copy.transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(copyChild.transform().position(), Vector3(5, 0, 2));
    EXPECT_EQ(copyLinker->self.get(), &copy);
    EXPECT_EQ(copyLinker->childTransform.get(), &copyChild.transform());
    EXPECT_EQ(copyLinker->childHealth.get(), copyChild.GetComponent<Health>());
    // Both entries name the same Health; checking the second one shows that remapping goes on past
    // the first element and handles duplicates.
    EXPECT_EQ(copyLinker->list[1].get(), copyChild.GetComponent<Health>());
    EXPECT_EQ(copyLinker->outside.get(), &outside) << "references out of the tree are kept";
    EXPECT_FLOAT_EQ(copyChild.GetComponent<Health>()->value, 42);
    EXPECT_TRUE(copyLinker->sawRemappedInAwake) << "Awake runs after remapping";
    EXPECT_EQ(copyChild.GetComponent<Health>()->awakeCount, 2) << "the original's count, then its own Awake";
    // The original is untouched.
    EXPECT_EQ(linker.childHealth.get(), &health);
}

TEST_F(EngineTest, ACopyOfARunningBehaviourLivesItsOwnLife) {
    auto& original = SceneObject::Create("original").AddComponent<Health>();
    engine.StepFrames(2);
    Health& copy = Instantiate(original);
    engine.StepFrames(3);
    EXPECT_EQ(copy.startCount, 2) << "the original's count, then its own Start";
    EXPECT_EQ(copy.updateCount, 5) << "the original's two updates, then its own three";
    EXPECT_EQ(original.updateCount, 5);
    // With the original gone, the copy must still be updated, going from 5 to 6, so it cannot lean
    // on the object it was made from.
    DestroyImmediate(original.sceneObject());
    engine.Step();
    EXPECT_EQ(copy.updateCount, 6);
}

TEST_F(EngineTest, InstantiateOfAnInactiveTreeGivesAnInactiveCopy) {
    auto& stock = SceneObject::Create("stock");
    // The stock is switched off before the template exists, so the template's Health never wakes.
    // Its count of 0 is copied, and a 1 on the copy is the copy's own Awake.
    stock.SetActive(false);
    auto& templ = SceneObject::Create("template", &stock.transform());
    templ.AddComponent<Health>();

    // Copied out from under the inactive stock the copy is active, with its hooks run.
    auto& live = Instantiate(templ);
    EXPECT_TRUE(live.activeInHierarchy());
    EXPECT_EQ(live.GetComponent<Health>()->awakeCount, 1);
    EXPECT_EQ(templ.GetComponent<Health>()->awakeCount, 0);

    // A tree that is inactive itself stays inactive, and sleeps until shown.
    templ.SetActive(false);
    auto& sleeping = Instantiate(templ);
    EXPECT_FALSE(sleeping.activeSelf());
    EXPECT_EQ(sleeping.GetComponent<Health>()->awakeCount, 0);
    sleeping.SetActive(true);
    EXPECT_EQ(sleeping.GetComponent<Health>()->awakeCount, 1);
}

TEST_F(EngineTest, InstantiateUnderAParentKeepsLocalOrWorldValues) {
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& original = SceneObject::Create("o");
    original.transform().SetPosition({1, 0, 0});

    // With false the local values are kept and the parent's transform is applied to them: 10 + 2 *
    // 1 = 12 on the x axis.
    auto& local = Instantiate(original, &parent.transform(), false);
    EXPECT_EQ(local.transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(local.transform().position(), Vector3(12, 0, 0));

    // With true the world values are kept, so the local ones must make up for the parent: position
    // (1 - 10) / 2 = -4.5 and scale 1 / 2 = 0.5.
    auto& world = Instantiate(original, &parent.transform(), true);
    EXPECT_EQ(world.transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(world.transform().lossyScale(), Vector3(1, 1, 1));
}

TEST_F(EngineTest, InstantiateOfAComponentReturnsTheCopysCounterpart) {
    auto& root = SceneObject::Create("root");
    root.AddComponent<Health>();
    // Two components of the same type sit on one object, so finding the counterpart by type alone
    // could return the first, whose value is 100. The 7 marks the right one.
    auto& second = root.AddComponent<Health>();
    second.value = 7;
    Health& copy = Instantiate(second);
    EXPECT_NE(&copy, &second);
    EXPECT_FLOAT_EQ(copy.value, 7);
}

namespace {

// Derives from a copyable component and forgets its own declaration: a copy would be a Health.
struct ForgetfulHealth : Health {
    float armour = 5;
};

// Turns "does this call compile" into a constant, so that a rejected type can be asserted below
// instead of breaking the build.
template <class T>
concept Addable = requires(SceneObject& object) { object.AddComponent<T>(); };
template <class T>
concept Registrable = requires { ComponentRegistry::Register<T>("Test.Type"); };

// The accepted case comes first: without it, a concept that was false for every type would let the
// next assertion pass for the wrong reason.
static_assert(Addable<Health> && Registrable<Health>);
static_assert(!Addable<ForgetfulHealth> && !Registrable<ForgetfulHealth>,
              "a component type without its own ENGINE_COMPONENT must not be addable");

// A helper the component owns; it points back into the component's tree with a raw pointer.
struct Aim {
    Transform* target = nullptr;
};

// Holds what the engine does not remap: raw pointers, an owned helper, a set keyed by Refs.
struct Rig : Behaviour {
    ENGINE_COMPONENT(Rig)
    Rig() = default;
    // The owned helper makes the implicit copy unavailable, so it is cloned here, which needs
    // other.aim to be non-null. The raw pointers still aim at the original until OnCopied runs.
    // remappedBeforeAwake is left out of the list and so starts false again.
    Rig(const Rig& other)
        : Behaviour(other), jaw(other.jaw), world(other.world), aim(std::make_unique<Aim>(*other.aim)),
          healths(other.healths), findJaw(other.findJaw) {}

    SceneObject* jaw = nullptr;
    SceneObject* world = nullptr;
    std::unique_ptr<Aim> aim = std::make_unique<Aim>();
    std::unordered_set<Ref<Health>> healths;
    std::function<SceneObject*()> findJaw;
    bool remappedBeforeAwake = false;

protected:
    // Remap gives the copy's counterpart for a pointer into the tree and hands back a pointer to
    // anything else, so world can go through it as well as jaw.
    void OnCopied(const CloneMap& clones) override {
        jaw = clones.Remap(jaw);
        world = clones.Remap(world);
        aim->target = clones.Remap(aim->target);
        // A hash set files an element under the hash it had when inserted. Refs that now name the
        // copy's parts would sit in the wrong buckets, so the set is built afresh from its own
        // elements.
        healths = std::unordered_set<Ref<Health>>(healths.begin(), healths.end());
    }
    // A jaw left pointing at the original has the original's root, so this holds only when jaw was
    // already remapped into this tree.
    void Awake() override { remappedBeforeAwake = jaw && &jaw->transform().root() == &transform(); }
};

}  // namespace

TEST_F(EngineTest, CopiedComponentsRemapTheirOwnPointersOnceTheTreeExists) {
    auto& outside = SceneObject::Create("outside");
    auto& root = SceneObject::Create("creature");
    std::vector<Health*> parts;
    for (const char* name : {"jaw", "spike", "eye"})
        parts.push_back(&SceneObject::Create(name, &root.transform()).AddComponent<Health>());
    SceneObject& jaw = parts[0]->sceneObject();
    auto& rig = root.AddComponent<Rig>();
    rig.jaw = &jaw;
    rig.world = &outside;
    rig.aim->target = &jaw.transform();
    for (Health* h : parts) rig.healths.insert(Ref<Health>(h));
    // The lambda owns a Ref, and copying the std::function copies that Ref too, which is how
    // OnCopied can leave findJaw alone.
    rig.findJaw = [ref = Ref<SceneObject>(jaw)] { return ref.get(); };

    auto& copy = Instantiate(root);
    auto& copyRig = *copy.GetComponent<Rig>();
    SceneObject& copyJaw = copy.transform().GetChild(0).sceneObject();

    EXPECT_EQ(copyRig.jaw, &copyJaw);
    EXPECT_EQ(copyRig.world, &outside) << "out of the tree, a pointer keeps its target";
    EXPECT_EQ(copyRig.aim->target, &copyJaw.transform());
    EXPECT_NE(copyRig.aim.get(), rig.aim.get());
    EXPECT_TRUE(copyRig.remappedBeforeAwake);
    EXPECT_EQ(copyRig.findJaw(), &copyJaw) << "a Ref captured by a lambda follows the copy";
    // Children keep their order, so child i of the copy matches parts[i]. The new key must be
    // found and the old one must be gone.
    for (int i = 0; i < 3; ++i) {
        auto* copyPart = copy.transform().GetChild(i).sceneObject().GetComponent<Health>();
        EXPECT_EQ(copyRig.healths.count(Ref<Health>(copyPart)), 1u) << i;
        EXPECT_EQ(copyRig.healths.count(Ref<Health>(parts[static_cast<std::size_t>(i)])), 0u) << i;
    }
    // The original is untouched.
    EXPECT_EQ(rig.jaw, &jaw);
    EXPECT_EQ(rig.aim->target, &jaw.transform());
}
