#pragma once
// CreatureEditor::Window: the base of every editor window. Its Controller is the editor's
// controller that owns the window stack it opened on (none when the stack belongs to
// something else).

#include "game/ui/window.h"

namespace CreatureEditor {

class Controller;

class Window : public ::Window {
public:
    Controller* GetController() const;
};

}  // namespace CreatureEditor
