#pragma once
// The main menu's scene: an orthographic camera looking at a world-space canvas (the sea's
// gradient, and the creature lists moved under it so that their 3D previews are drawn inside
// them), the screen canvas of the window stack with the main window, the options and the back
// button, the account button, the blocker layer, the toast,
// the first start's loading screen, and the template of the persistent application object.

namespace engine {
class SceneManager;
}

namespace Scenes::Menu {

inline constexpr int sceneIndex = 0;
inline constexpr const char* sceneName = "menu";

// Names of the parts that tests and the online part look for.
inline constexpr const char* onlineButtonName = "Online";
inline constexpr const char* accountButtonName = "Account";

void Register(engine::SceneManager& scenes);
void Build();

}  // namespace Scenes::Menu
