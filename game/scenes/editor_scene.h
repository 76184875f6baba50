#pragma once
// The creature editor's scene: the stage's stock and catalogue, the orbiting top-view camera
// over a floor that the pointer's ray meets, and the two phase windows, both from the editor's
// templates (game/editor/templates): body building (the hint, the bone panel and the footer
// with undo, redo, save and next) and creature building (the side panel with the upgrades list
// or the appearance panel, the DNA points, the footer with undo, redo, save and play, the
// upgrade information and the size and level popups). Its start plays the editor's song and,
// after the stage, the after-save advert.

#include <optional>
#include <string>

namespace engine {
class SceneManager;
}

namespace Scenes::Editor {

inline constexpr int sceneIndex = 1;
inline constexpr const char* sceneName = "editor";

void Register(engine::SceneManager& scenes);
void Build();

// Opens the creature saved in that file as a new creature of the player (saving writes it to
// the data folder, never over the file); throws the file's or the text's error.
void OpenCreatureFile(const std::string& path);

}  // namespace Scenes::Editor
