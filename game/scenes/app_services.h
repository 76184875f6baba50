#pragma once
// What the persistent application object carries besides its controller: the audio controller
// (see AudioSetup), with the stored volumes and switches, and the ads controller, and the house
// ads' cards. The main menu calls Build on the application object it makes on the first start,
// so both live for the whole run; a run that starts in another scene makes the object with
// MakeApp instead.

namespace engine {
class SceneObject;
}

namespace Scenes {

struct AppServices {
    static void Build(engine::SceneObject& app);
    // The application object (its AppController and the services), made awake; none when one
    // exists already.
    static engine::SceneObject* MakeApp();
};

}  // namespace Scenes
