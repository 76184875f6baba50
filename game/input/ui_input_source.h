#pragma once
// UiInputSource: the user interface's input read from the engine's input, for
// engine::UiModule::SetInputSource. The UI gets either the mouse (a hovering pointer with its
// left button) or the fingers, never both: where the mouse stands in for a finger, one press
// would otherwise reach the controls twice. Typed text and the editing keys come along.

#include "engine/ui/ui_input.h"
#include "engine/ui/ui_module.h"

class UiInputSource {
public:
    static engine::UiInputFrame ReadMouse();
    static engine::UiInputFrame ReadTouches();
    static engine::UiModule::InputSource Mouse() { return &ReadMouse; }
    static engine::UiModule::InputSource Touches() { return &ReadTouches; }
};
