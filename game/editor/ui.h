#pragma once
// CreatureEditor::UI: the editor's windows. Begin makes the window stack (owned by the
// controller, under `canvas`) and opens the first phase: creature building when the creature
// has upgrades, else body building. A new creature therefore starts with its body.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class WindowsController;
class BlockerController;

namespace CreatureEditor {

class BodyBuilderUI;
class Controller;
class CreatureBuilderUI;

class UI : public engine::Behaviour {
    ENGINE_COMPONENT(UI)
    UI();
    // A copy has no window stack of its own.
    UI(const UI& other);
    ~UI() override;

    void Begin(Controller& controller);
    void OpenCreatureBuilderUI();
    // The creature-building window is the phase shown.
    bool IsCreatureBuilding() const;

    // --- set in the scene ---
    engine::Ref<engine::Transform> canvas;
    engine::Ref<CreatureBuilderUI> creatureBuilderUI;
    engine::Ref<engine::SceneObject> bodyBuilderObject;
    // The popup layer (the blocker) that the stack's popups go on; none: no blocker.
    engine::Ref<engine::SceneObject> blockerLayer;

    // --- made by Begin ---
    engine::Ref<BodyBuilderUI> bodyBuilderUI;
    std::unique_ptr<BlockerController> blockerController;
    std::unique_ptr<WindowsController> windowsController;
};

}  // namespace CreatureEditor
