#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

TEST_F(EngineTest, LoadingASceneReplacesObjectsExceptSurvivors) {
    int menuBuilds = 0;
    engine.scenes().Register(0, "Menu", [&] {
        ++menuBuilds;
        SceneObject::Create("menu content");
    });
    engine.scenes().Register(2, "CellStage", [] { SceneObject::Create("stage content"); });
    engine.scenes().Load(0);
    engine.Step();
    EXPECT_EQ(menuBuilds, 1);
    auto& keeper = SceneObject::Create("app");
    KeepOnSceneLoad(keeper);
    Ref<SceneObject> keeperRef(keeper);
    Ref<SceneObject> menuContent(engine.world().Find("menu content"));
    ASSERT_TRUE(menuContent);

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
    ComponentRegistry::Register<Named>("Test.Named");
    auto& object = SceneObject::Create("o");
    Component* added = object.AddComponent("Test.Named");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(object.GetComponent<Named>(), added);
    EXPECT_EQ(static_cast<Named*>(added)->awakes, 1);
    EXPECT_EQ(object.AddComponent("Test.Unknown"), nullptr);
}

TEST_F(EngineTest, ComponentQueriesWalkChildrenAndParents) {
    auto& root = SceneObject::Create("root");
    auto& mid = SceneObject::Create("mid", &root.transform());
    auto& leaf = SceneObject::Create("leaf", &mid.transform());
    auto& deep = leaf.AddComponent<Named>();
    EXPECT_EQ(root.GetComponentInChildren<Named>(), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<Named>(), &deep);
    EXPECT_EQ(root.GetComponent<Named>(), nullptr);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Named>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Named>(true), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Named>(true).size(), 1u);

    Destroy(deep);
    EXPECT_EQ(leaf.GetComponent<Named>(), &deep);
    engine.Step();
    EXPECT_EQ(leaf.GetComponent<Named>(), nullptr);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (float f : first) EXPECT_EQ(Random::value(), f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int n = Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    ClockRandom a(9), b(9);
    EXPECT_EQ(a.Next(0, 1000), b.Next(0, 1000));
}
