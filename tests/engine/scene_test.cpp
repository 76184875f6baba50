/*
 * Checks how scene content comes to life and goes away: loading by index or name, adding and
 * finding components, and the moment at which objects wake. A load is only requested by the call
 * and takes place at the end of the next Step, where the registered builder fills the new scene.
 * While a builder or a SceneBuild scope is open, Awake and OnEnable are held back, so fields set
 * after AddComponent are in place when they run. Seeded random draws are tested at the end without
 * an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene_build.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;

TEST_F(EngineTest, LoadingASceneReplacesObjectsExceptSurvivors) {
    int menuBuilds = 0;
    engine.scenes().Register(0, "Menu", [&] {
        ++menuBuilds;
        SceneObject::Create("menu content");
    });
    // The index is a key, not a position: this is the second scene registered, yet activeIndex
    // reports 2.
    engine.scenes().Register(2, "CellStage", [] { SceneObject::Create("stage content"); });
    engine.scenes().Load(0);
    engine.Step();
    EXPECT_EQ(menuBuilds, 1);
    auto& keeper = SceneObject::Create("app");
    KeepOnSceneLoad(keeper);
    // A Ref turns false once its object is gone, so it can be tested after the load, when a raw
    // pointer would dangle.
    Ref<SceneObject> keeperRef(keeper);
    Ref<SceneObject> menuContent(engine.world().Find("menu content"));
    ASSERT_TRUE(menuContent);

    // Thirty frames of 1/60 s make 0.5 s, so the clock is well away from zero before the load
    // resets it.
    engine.StepFrames(30);
    EXPECT_GT(Time::timeSinceLevelLoad, 0.4);
    engine.scenes().Load("CellStage");
    EXPECT_TRUE(menuContent) << "loading waits for the end of the frame";
    engine.Step();
    EXPECT_FALSE(menuContent);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(engine.world().Find("stage content"), nullptr);
    EXPECT_EQ(engine.scenes().activeIndex(), 2);
    EXPECT_EQ(engine.scenes().activeName(), "CellStage");
    EXPECT_DOUBLE_EQ(Time::timeSinceLevelLoad, 0.0);
    // The load came at the end of the last frame and left the clock at zero; this frame is the
    // first to count.
    engine.Step();
    EXPECT_NEAR(Time::timeSinceLevelLoad, 1.0 / 60.0, 1e-6);
}

namespace {
struct Named : Behaviour {
    ENGINE_COMPONENT(Named)
    int awakes = 0;
    void Awake() override { ++awakes; }
};
}  // namespace

TEST_F(EngineTest, ComponentsAreAddedByFullTypeName) {
    // Ties the string to the type; a name without such an entry makes AddComponent return null.
    ComponentRegistry::Register<Named>("Test.Named");
    auto& object = SceneObject::Create("o");
    Component* added = object.AddComponent("Test.Named");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(object.GetComponent<Named>(), added);
    // The cast relies on the check above that this is the Named component. The object is active
    // and no build is open, so Awake has already run once.
    EXPECT_EQ(static_cast<Named*>(added)->awakes, 1);
    EXPECT_EQ(object.AddComponent("Test.Unknown"), nullptr);
}

TEST_F(EngineTest, ComponentQueriesWalkChildrenAndParents) {
    auto& root = SceneObject::Create("root");
    auto& mid = SceneObject::Create("mid", &root.transform());
    auto& leaf = SceneObject::Create("leaf", &mid.transform());
    auto& deep = leaf.AddComponent<Named>();
    EXPECT_EQ(root.GetComponentInChildren<Named>(), &deep);
    // The search upwards begins with the object itself, so leaf finds its own component.
    EXPECT_EQ(leaf.GetComponentInParent<Named>(), &deep);
    EXPECT_EQ(root.GetComponent<Named>(), nullptr);
    // Leaf is now inactive through its parent, and the search skips it unless told to include
    // inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Named>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Named>(true), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Named>(true).size(), 1u);

    // Destroy is deferred: the component can still be found until the frame has run.
    Destroy(deep);
    EXPECT_EQ(leaf.GetComponent<Named>(), &deep);
    engine.Step();
    EXPECT_EQ(leaf.GetComponent<Named>(), nullptr);
}

namespace {
// Reads in Awake and OnEnable a field its builder sets after adding it.
struct Spawner : Behaviour {
    ENGINE_COMPONENT(Spawner)
    int amountOfEnemies = 0;

protected:
    // The name is read on waking, so a rename during the build shows up in the journal.
    void Awake() override { Journal().push_back(sceneObject().name + ":Awake " + std::to_string(amountOfEnemies)); }
    void OnEnable() override { Journal().push_back(sceneObject().name + ":OnEnable"); }
};
using Lines = std::vector<std::string>;
}  // namespace

TEST_F(EngineTest, ASceneWakesOnceItsBuilderHasFilledIt) {
    engine.scenes().Register(2, "CellStage", [] {
        auto& spawner = SceneObject::Create("spawner").AddComponent<Spawner>();
        spawner.amountOfEnemies = 11;
        Journal().push_back("built");
    });
    engine.scenes().Load(2);
    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"built", "spawner:Awake 11", "spawner:OnEnable"}));
}

TEST_F(EngineTest, ABuildHoldsEveryWayOfWakingUntilItEnds) {
    auto& stock = SceneObject::Create("stock");
    // An inactive parent keeps the template asleep, though the template itself stays active. Its
    // copy, made without that parent, can therefore wake.
    stock.SetActive(false);
    auto& templ = SceneObject::Create("template", &stock.transform());
    templ.AddComponent<Spawner>().amountOfEnemies = 1;
    {
        // Waking happens when this scope closes, so the braces around the build decide when the
        // journal fills.
        SceneBuild build;
        auto& root = SceneObject::Create("root");
        auto& child = SceneObject::Create("child", &root.transform());
        // The child gets its component before the root does, which shows that waking follows the
        // hierarchy and not the order of adding.
        child.AddComponent<Spawner>().amountOfEnemies = 2;
        root.AddComponent<Spawner>().amountOfEnemies = 3;
        auto& copy = Instantiate(templ);
        copy.name = "copy";
        copy.GetComponent<Spawner>()->amountOfEnemies = 4;
        auto& hidden = SceneObject::Create("hidden");
        hidden.AddComponent<Spawner>();
        hidden.SetActive(false);
        // Switched off and destroyed before the build ends, it never wakes and leaves no entry.
        Destroy(hidden);
        {
            SceneBuild inner;
            SceneObject::Create("nested").AddComponent<Spawner>().amountOfEnemies = 5;
        }
        EXPECT_TRUE(engine.world().building());
        EXPECT_TRUE(Journal().empty()) << "an inner build does not wake the outer one's content";
        EXPECT_FALSE(copy.GetComponent<Spawner>()->isActiveAndEnabled());
    }
    // Parents wake before their children, each object in the order it was made.
    EXPECT_EQ(Journal(), (Lines{"root:Awake 3", "root:OnEnable", "child:Awake 2", "child:OnEnable", "copy:Awake 4",
                                "copy:OnEnable", "nested:Awake 5", "nested:OnEnable"}));
    Journal().clear();
    stock.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"template:Awake 1", "template:OnEnable"})) << "outside a build, waking is at once";
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(42);
    // Exact equality is meant: the same seed must give the very same floats.
    for (float f : first) EXPECT_EQ(Random::value(), f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        // The upper bound is left out, so draws run from -3 to 3, whereas value() may reach 1.
        int n = Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    ClockRandom a(9), b(9);
    EXPECT_EQ(a.Next(0, 1000), b.Next(0, 1000));
}
