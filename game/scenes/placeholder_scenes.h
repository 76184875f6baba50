#pragma once
// A stand-in for the creature editor, for tests that walk the road between the scenes without
// the editor's weight: it shows its name and buttons that load the other scenes through
// Scene::Load.

#include "game/app/scene_name.h"

namespace engine {
class SceneManager;
}

namespace Scenes::Placeholders {

inline constexpr const char* editorName = "editor";

// The editor (index 1).
void RegisterEditor(engine::SceneManager& scenes);

}  // namespace Scenes::Placeholders
