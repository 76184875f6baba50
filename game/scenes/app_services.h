#pragma once
// What the persistent application object carries besides its controller: the audio controller
// (see AudioSetup) and the ads controller, and the house ads' cards. The main menu calls Build
// on the application object it makes on the first start, so both live for the whole run.

namespace engine {
class SceneObject;
}

namespace Scenes {

struct AppServices {
    static void Build(engine::SceneObject& app);
};

}  // namespace Scenes
