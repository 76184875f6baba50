/*
 * Checks when the engine calls a behaviour's hooks and what destruction does to objects and the
 * Refs that name them. Small behaviours write each hook to a shared journal, and a test steps the
 * engine and compares the journal with the expected lines, clearing it between phases so that
 * earlier hooks do not count. Awake and OnEnable come as soon as a component lands on an active
 * object, while Start and the update hooks wait for a step. Further tests make hooks misbehave, by
 * creating, destroying or throwing in mid-frame, and require the rest of the world to carry on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_build.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;

namespace {

// Writes every hook it receives to the journal as "<tag>:<hook>".
class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
    explicit Recorder(std::string tag_ = "r") : tag(std::move(tag_)) {}
    std::string tag;

protected:
    void Awake() override { Journal().push_back(tag + ":Awake"); }
    void OnEnable() override { Journal().push_back(tag + ":OnEnable"); }
    void Start() override { Journal().push_back(tag + ":Start"); }
    void FixedUpdate() override { Journal().push_back(tag + ":FixedUpdate"); }
    void Update() override { Journal().push_back(tag + ":Update"); }
    void LateUpdate() override { Journal().push_back(tag + ":LateUpdate"); }
    void OnDisable() override { Journal().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ":OnDestroy"); }
    void OnApplicationQuit() override { Journal().push_back(tag + ":OnApplicationQuit"); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(EngineTest, HooksRunInEngineOrder) {
    // A test frame also lasts a sixtieth of a second, so each step runs FixedUpdate exactly once
    // and the journal can be compared line by line.
    Time::fixedDeltaTime = 1.0f / 60.0f;
    auto& object = SceneObject::Create("a");
    object.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"r:Awake", "r:OnEnable"}));
    Journal().clear();

    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    Journal().clear();

    // Destroy only marks the object. The next step still gives it a full round of updates before
    // OnDisable and OnDestroy close the frame.
    Destroy(object);
    EXPECT_EQ(Journal(), Lines{}) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectsWaitForActivationAndGetNoUpdates) {
    auto& object = SceneObject::Create("a");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    engine.Step();
    EXPECT_TRUE(Journal().empty());

    object.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"r:Awake", "r:OnEnable"}));
    Journal().clear();
    // Disabled before any step has run with the object active, so Start is still owed and must
    // come after the behaviour is enabled again.
    recorder.SetEnabled(false);
    EXPECT_EQ(Journal(), (Lines{"r:OnDisable"}));
    Journal().clear();
    engine.Step();
    EXPECT_TRUE(Journal().empty()) << "a disabled behaviour neither starts nor updates";
    recorder.SetEnabled(true);
    engine.Step();
    // Stops the test before the indexing below could read past the end. The fixed step is not set
    // here, so only the first two lines are compared.
    ASSERT_GE(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0], "r:OnEnable");
    EXPECT_EQ(Journal()[1], "r:Start");
}

TEST_F(EngineTest, ActivationFollowsTheHierarchy) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    // Drops the Awake and OnEnable that adding the recorder to an active child has just written.
    Journal().clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(Journal(), (Lines{"child:OnDisable"}));
    Journal().clear();

    // Moving the child out from under the inactive parent activates it.
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    // Only OnEnable comes back: Awake runs once in a life, however often the object is switched
    // off and on.
    EXPECT_EQ(Journal(), (Lines{"child:OnEnable"}));
}

TEST_F(EngineTest, DestroyedRefsReadEmptyAndChildrenGoWithTheirParent) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent.transform());
    // Refs to the child, its component and its transform are taken as well, because destroying the
    // parent must empty all of them and not just the Ref to the object passed to Destroy.
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorderRef(child.AddComponent<Recorder>());
    Ref<Transform> transformRef(child.transform());

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(EngineTest, DelayedDestroyUsesGameTime) {
    auto& object = SceneObject::Create("a");
    Ref<SceneObject> ref(object);
    // The delay is 0.5 s of scaled time. The first 20 frames use up 0.33 s, the 60 paused ones add
    // nothing, and 12 more bring it to 32/60, about 0.53 s. Had the pause counted, the object
    // would have gone during it.
    Destroy(object, 0.5f);
    engine.StepFrames(20);  // 1/3 s
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    engine.StepFrames(60);
    EXPECT_TRUE(ref) << "paused game time does not run the delay down";
    Time::timeScale = 1;
    engine.StepFrames(12);
    EXPECT_FALSE(ref);
}

namespace {
// Creates and destroys objects from inside its update.
class Spawner : public Behaviour {
    ENGINE_COMPONENT(Spawner)
    int updates = 0;
    Ref<SceneObject> victim;

protected:
    // Acts on the second update only, so that a first step can start everything and its lines can
    // be cleared before the interesting frame.
    void Update() override {
        ++updates;
        if (updates == 2) {
            auto& spawned = SceneObject::Create("spawned");
            spawned.AddComponent<Recorder>("spawned");
            // DestroyImmediate acts during the world's own update pass, so the pass must cope with
            // an object vanishing while it runs.
            if (victim) DestroyImmediate(*victim);
        }
    }
};
}  // namespace

TEST_F(EngineTest, ObjectsMadeOrDestroyedDuringUpdatesAreSafe) {
    Time::fixedDeltaTime = 1.0f / 60.0f;
    // Created before the spawner, so its Update is journaled before the spawner destroys it. Its
    // LateUpdate in the same frame must then be missing.
    auto& victim = SceneObject::Create("victim");
    victim.AddComponent<Recorder>("victim");
    auto& spawner = SceneObject::Create("spawner").AddComponent<Spawner>();
    spawner.victim = Ref<SceneObject>(victim);
    engine.Step();  // starts everything
    Journal().clear();

    engine.Step();
    // The new object is awake at once and starts and updates from the next frame on; the
    // victim leaves within the frame and gets no further hooks.
    EXPECT_EQ(Journal(), (Lines{"victim:FixedUpdate", "victim:Update", "spawned:Awake", "spawned:OnEnable",
                                "victim:OnDisable", "victim:OnDestroy"}));
    Journal().clear();
    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"spawned:Start", "spawned:FixedUpdate", "spawned:Update", "spawned:LateUpdate"}));
}

TEST_F(EngineTest, QuitNotifiesActiveBehaviours) {
    SceneObject::Create("a").AddComponent<Recorder>();
    auto& hidden = SceneObject::Create("b");
    hidden.SetActive(false);
    // Added to an object that is already inactive, so it never wakes and must not hear about the
    // quit either.
    hidden.AddComponent<Recorder>("hidden");
    Journal().clear();
    engine.Quit();
    EXPECT_EQ(Journal(), (Lines{"r:OnApplicationQuit"}));
    EXPECT_TRUE(engine.quitRequested());
}

namespace {
// Destroys itself again from inside its own OnDisable.
struct SelfDestroyer : Behaviour {
    ENGINE_COMPONENT(SelfDestroyer)
    int destroys = 0;
    // DestroyImmediate leads to OnDisable, which calls DestroyImmediate on the same component
    // again. The inner call must neither recurse without end nor cause a second OnDestroy.
    void OnDisable() override { DestroyImmediate(*this); }
    void OnDestroy() override { Journal().push_back("destroyed"); }
};
}  // namespace

TEST_F(EngineTest, DestroyingAgainFromAHookRunsOnDestroyOnce) {
    auto& object = SceneObject::Create("o");
    DestroyImmediate(object.AddComponent<SelfDestroyer>());
    EXPECT_EQ(Journal(), (Lines{"destroyed"}));
    // Only the component was destroyed, so the object is still there to be asked for it.
    EXPECT_EQ(object.GetComponent<SelfDestroyer>(), nullptr);
}

namespace {
struct Food : Behaviour {
    ENGINE_COMPONENT(Food)
};
// A component derived from another component, so that the same object can be named by a Ref to
// either type in the key tests.
struct Creature : Food {
    ENGINE_COMPONENT(Creature)
};
}  // namespace

TEST_F(EngineTest, RefsKeySetsAndMapsByTheirObject) {
    auto& a = SceneObject::Create("a").AddComponent<Creature>();
    auto& b = SceneObject::Create("b").AddComponent<Creature>();
    auto& c = SceneObject::Create("c").AddComponent<Food>();

    // A creature seen as food is the same key as the creature itself.
    std::unordered_map<Ref<Food>, int> bites{{Ref<Food>(a), 1}, {Ref<Food>(c), 3}};
    EXPECT_EQ(bites.at(Ref<Creature>(a)), 1);
    EXPECT_EQ(bites.count(Ref<Creature>(b)), 0u);
    // Equal keys must hash equally, or the lookup of a creature in a map keyed by food could
    // search the wrong bucket.
    EXPECT_EQ(std::hash<Ref<Food>>{}(Ref<Creature>(a)), std::hash<Ref<Food>>{}(Ref<Food>(a)));

    // Four entries name three objects; the second Ref to a is a duplicate and is dropped.
    std::set<Ref<Food>> eaten{Ref<Food>(b), Ref<Food>(a), Ref<Food>(c), Ref<Food>(a)};
    EXPECT_EQ(eaten.size(), 3u);
    EXPECT_TRUE(eaten.contains(Ref<Food>(b)));
    // Which of the two comes first is left open. An ordered container only needs distinct objects
    // to compare one way or the other.
    EXPECT_TRUE(Ref<Food>(a) < Ref<Food>(b) || Ref<Food>(b) < Ref<Food>(a));

    // Once destroyed, keys read empty but stay distinct, so they can still be found and erased.
    Ref<Food> deadA(a), deadB(b);
    DestroyImmediate(a.sceneObject());
    DestroyImmediate(b.sceneObject());
    EXPECT_FALSE(deadA);
    EXPECT_NE(deadA, deadB);
    // The entry was inserted while a was alive. Erasing it now works only if destruction changes
    // neither the hash nor the equality of a Ref.
    EXPECT_EQ(bites.erase(deadA), 1u);
    EXPECT_EQ(eaten.erase(deadB), 1u);
    // Had destroyed Refs all compared equal, as null pointers do, the second entry would have been
    // lost and the size would be 1.
    std::map<Ref<Food>, int> ordered{{deadA, 1}, {deadB, 2}};
    EXPECT_EQ(ordered.size(), 2u);
}

namespace {
// Throws from the one hook it is told to, and journals every hook it reaches.
class Thrower : public Behaviour {
    ENGINE_COMPONENT(Thrower)
    std::string failing;

protected:
    void Awake() override { Run("Awake"); }
    void OnEnable() override { Run("OnEnable"); }
    void Start() override { Run("Start"); }
    void FixedUpdate() override { Run("FixedUpdate"); }
    void Update() override { Run("Update"); }
    void LateUpdate() override { Run("LateUpdate"); }
    void OnDisable() override { Run("OnDisable"); }
    void OnDestroy() override { Run("OnDestroy"); }
    void OnApplicationQuit() override { Run("OnApplicationQuit"); }

private:
    // Journals before it throws, so the failing hook is counted like the others and the test can
    // use one table of counts for every case.
    void Run(const std::string& hook) {
        Journal().push_back("t:" + hook);
        if (hook == failing) throw std::runtime_error("broken " + hook);
    }
};
}  // namespace

TEST_F(EngineTest, AnErrorInAHookIsLoggedAndTheFrameGoesOn) {
    Time::fixedDeltaTime = 1.0f / 60.0f;
    // One round per hook: a thrower that fails in that hook lives a whole life between two healthy
    // recorders.
    for (std::string hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable",
                             "OnDestroy", "OnApplicationQuit"}) {
        Journal().clear();
        testing::internal::CaptureStderr();
        auto& object = SceneObject::Create("broken");
        SceneObject::Create("before").AddComponent<Recorder>("before");
        {
            // Holds back Awake until the block ends. Without it AddComponent would wake the
            // thrower while failing is still empty, and the Awake and OnEnable rounds would throw
            // nothing.
            SceneBuild build;  // the thrower's fields are set before it wakes
            object.AddComponent<Thrower>().failing = hook;
        }
        SceneObject::Create("after").AddComponent<Recorder>("after");
        engine.Step();
        engine.Step();
        // Sent straight through the world rather than by Engine::Quit, since the same engine goes
        // on to serve the remaining rounds.
        engine.world().SendApplicationQuit();
        // Must come before the captured output is read, because the errors from OnDisable and
        // OnDestroy are logged during this call.
        DestroyImmediate(object);
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_NE(log.find("Thrower." + hook + " on 'broken' threw: broken " + hook), std::string::npos)
            << hook << ": " << log;
        // The thrower went on through its life, and the others missed nothing.
        const auto& j = Journal();
        struct Reached {
            const char* hook;
            int times;
        };
        // Two steps give two of each per-frame hook and one of every other. The numbers do not
        // depend on which hook failed.
        for (auto [reached, times] : {Reached{"t:Awake", 1}, Reached{"t:OnEnable", 1}, Reached{"t:Start", 1},
                                      Reached{"t:FixedUpdate", 2}, Reached{"t:Update", 2}, Reached{"t:LateUpdate", 2},
                                      Reached{"t:OnApplicationQuit", 1}, Reached{"t:OnDisable", 1},
                                      Reached{"t:OnDestroy", 1}})
            EXPECT_EQ(std::count(j.begin(), j.end(), reached), times) << hook << " " << reached;
        // One recorder was created before the thrower and one after it, so an error that cut the
        // pass short would show as missing lines whichever way the engine walks.
        for (const char* other : {"before", "after"}) {
            EXPECT_EQ(std::count(j.begin(), j.end(), std::string(other) + ":Update"), 2) << hook << " " << other;
            EXPECT_EQ(std::count(j.begin(), j.end(), std::string(other) + ":OnApplicationQuit"), 1) << hook;
        }
        // The two recorders are still alive here. Left in the world, they would journal again in
        // the next round and double its counts from 2 to 4.
        engine.world().Clear();
    }
}

// Uses no fixture because the engine must be destroyed inside the test. Without Quit the engine's
// destructor has to send the notification; after Quit it must not send it again.
TEST(EngineQuit, EveryWayOutSendsTheQuitNotificationOnce) {
    Log::SetQuiet(true);
    // Ending without Quit (an error that left the loop, a return), and ending after Quit.
    for (bool quitFirst : {false, true}) {
        Journal().clear();
        {
            Engine engine;
            SceneObject::Create("app").AddComponent<Recorder>("app");
            engine.Step();
            if (quitFirst) engine.Quit();
        }
        // Counted after the scope closes, so that what the destructor sends is included.
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "app:OnApplicationQuit"), 1) << quitFirst;
    }
}
