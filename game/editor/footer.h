#pragma once
// Footer: the buttons along the bottom of both phase windows: save, undo and redo (the
// creature-building window's apply button sits beside them). Undo and redo can be pressed only
// when there is something to undo or redo.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

namespace CreatureEditor {

class Controller;

class Footer : public engine::Behaviour {
    ENGINE_COMPONENT(Footer)
    void Begin(Controller& controller);
    // The toast "Saved", then the controller saves.
    void Save();
    void Undo();
    void Redo();
    // The undo and redo buttons follow the history.
    void Refresh();

protected:
    void Update() override { Refresh(); }

public:
    engine::Ref<Controller> controller;
    engine::Ref<engine::Button> saveButton, undoButton, redoButton;
};

}  // namespace CreatureEditor
