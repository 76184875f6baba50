#pragma once
// Stand-ins for the main menu and the creature editor, so that the road between the scenes
// (menu, editor, cell stage) can be walked: each shows its name and buttons that load the
// other scenes through Scene::Load. Their real screens replace them.

#include "game/app/scene_name.h"

namespace engine {
class SceneManager;
}

namespace Scenes::Placeholders {

inline constexpr const char* menuName = "menu";
inline constexpr const char* editorName = "editor";

// The menu (index 0) and the editor (index 1).
void RegisterMenu(engine::SceneManager& scenes);
void RegisterEditor(engine::SceneManager& scenes);

}  // namespace Scenes::Placeholders
