#pragma once
// SceneBuild: fill a tree before it wakes.
//
//     engine::SceneBuild build;
//     auto& spawner = SceneObject::Create("Spawner").AddComponent<Spawner>();
//     spawner.enemyTemplate = &enemy;   // read by Spawner::Awake
//     // everything made above wakes when `build` ends
//
// While a build is open, nothing in the current world wakes: components added to active
// objects, objects created, copies made by Instantiate and objects shown with SetActive wait.
// When the last open build ends, every object among them that is still active wakes, in the
// order it was first made or shown (parents before children): its components' Awake, then
// OnEnable, as if it had just been activated. Fields a builder sets between making a component
// and the end of the build ("set in the scene") are therefore in place when Awake and OnEnable
// read them. Every scene's builder runs inside a build; builders of other content open their
// own. Builds nest: only the outermost one wakes the content.

namespace engine {

class World;

class SceneBuild {
public:
    SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;
    ~SceneBuild();

private:
    World& world_;
};

}  // namespace engine
