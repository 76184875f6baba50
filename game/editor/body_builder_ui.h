#pragma once
// CreatureEditor::BodyBuilderUI: the body-building window. Opening it starts building the body
// (handles on the bones, the length arrows), centres the camera and begins the bone panel and
// the footer; closing it ends that and repaints the body's base for its final length. Its done
// button (Quit) moves on to building the creature and saves.

#include <memory>

#include "engine/core/ref.h"
#include "game/editor/window.h"

namespace CreatureEditor {

class Bone;
class BonePanel;
class BuildingBody;
class Footer;

class BodyBuilderUI : public Window {
    ENGINE_COMPONENT(BodyBuilderUI)

    void OnOpen() override;
    void OnClose() override;
    // Closes the window, opens the creature-building window, then saves.
    void Quit();

    // --- the bone panel ---
    // Shows the bone on the panel, then opens it in the editor's window stack.
    void OpenBonePanel(Bone& bone);
    void TryCloseBonePanel();

    // After the controller rebuilt the creature (an undo or redo): the handles, the arrows and
    // the bone panel follow the save again.
    void Refresh();

public:
    engine::Ref<BonePanel> bonePanel;
    engine::Ref<Footer> footer;
    // The body-building input mode while the window is open.
    std::weak_ptr<BuildingBody> buildingBody;
};

}  // namespace CreatureEditor
