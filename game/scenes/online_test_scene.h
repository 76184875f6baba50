#pragma once
// The online test scene: the shared creatures' windows and the account's, on a plain screen
// with an "Online", a "Share" and an account button, for looking at them against a running
// game server (`plankton --scene online-test --server URL`). "Share" stores a copy of a
// built-in creature among the local ones and uploads it.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SceneManager;
class SceneObject;
}
class BlockerController;
class WindowsController;

namespace Scenes::OnlineTest {

inline constexpr int sceneIndex = 104;
inline constexpr const char* sceneName = "online-test";

void Register(engine::SceneManager& scenes);
void Build();

// Owns the screen's window stack and the blocker; the buttons reach the windows through it.
class Controller : public engine::Behaviour {
    ENGINE_COMPONENT(Controller)
    Controller();
    Controller(const Controller& other);
    ~Controller() override;

    void OpenOnline();
    void ShareCreature();

protected:
    void Awake() override;

public:
    engine::Ref<engine::SceneObject> container, blockerLayer, accountButton, canvas;
    engine::Ref<engine::SceneObject> accountLabel;
    std::unique_ptr<BlockerController> blockerController;
    std::unique_ptr<WindowsController> windowsController;
};

}  // namespace Scenes::OnlineTest
