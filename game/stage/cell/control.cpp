#include "game/stage/cell/control.h"

#include "game/app/preference.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_pointer.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/moving_creature.h"
#include "game/stage/cell/ui.h"

namespace Stage::Cell {

Control::Control(Controller& controller, Creature& creature_) : creature(&creature_) {
    ITouchController* listener = this;
    if (Preference::Cell::Control() != 0) listener = controller.ui->CreateJoystick(*this);
    pointerController = std::make_unique<TouchController>(listener);
    controlAction = std::make_unique<MovingCreature>(nullptr, creature_);
}

Control::~Control() = default;

void Control::OnCreateTouchPointer(TouchPointer& tp) {
    if (activeTouch) return;
    Pointer::Event event;
    event.drag.onUpdate = [this](Pointer& pointer) { controlAction->OnPointer(pointer); };
    event.onUp = [this](Pointer& pointer) {
        controlAction->OnPointerUp(pointer);
        activeTouch = false;
    };
    tp.SetEvent(std::move(event));
    activeTouch = true;
    controlAction->OnPointerDown(tp);
    tp.BeginDrag();
}

void Control::OnLeftButtonDown(Pointer& pointer) { controlAction->OnPointerDown(pointer); }
void Control::OnLeftButton(Pointer& pointer) { controlAction->OnPointer(pointer); }
void Control::OnLeftButtonUp(Pointer& pointer) { controlAction->OnPointerUp(pointer); }

}  // namespace Stage::Cell
