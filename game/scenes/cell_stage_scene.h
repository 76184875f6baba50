#pragma once
// The cell stage scene: the ocean seen from above, the player's creature under a camera that
// follows it, the stage's user interface (health and stamina bars, five ability buttons, pause
// and editor controls) and its windows (pause menu, defeat window with its loading window,
// stage-end popup), the stage's stocks and templates, and the initializer that builds the
// player when the scene starts.

#include "game/app/scene_name.h"

namespace engine {
class SceneManager;
}

namespace Scenes::CellStage {

inline constexpr int sceneIndex = static_cast<int>(SceneName::CellStage);
inline constexpr const char* sceneName = "cell";

// Sizes of the stage view, in world units.
inline constexpr float viewHalfHeight = 6.5f;

void Register(engine::SceneManager& scenes);
// Builds the scene's objects in the current world. The open creature (GlobalData) is played;
// without one, the built-in default creature is opened first.
void Build();

}  // namespace Scenes::CellStage
