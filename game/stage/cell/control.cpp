/*
 * Turns touch, mouse, keyboard and gamepad input into calls on one MovingCreature mode, which
 * steers the player's creature. Fingers come in through the TouchController, which reports to this
 * object or to the joystick, as chosen at construction; keys and the stick are polled by
 * UpdateKeys and become a knob for the same mode. activeTouch and the joystick's active flag give
 * fingers precedence, while keySteering_ remembers that the keys began the current movement, so
 * that only then do they end it.
 */
#include "game/stage/cell/control.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "game/app/preference.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_pointer.h"
#include "game/ui/windows_controller.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/menu.h"
#include "game/stage/cell/moving_creature.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "game/stage/cell/virtual_joystick.h"

namespace Stage::Cell {

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

struct SteeringKey {
    KeyCode key;
    engine::Vector2 direction;
};
constexpr std::array<SteeringKey, 8> steeringKeys{{
    {KeyCode::W, {0, 1}}, {KeyCode::UpArrow, {0, 1}},
    {KeyCode::S, {0, -1}}, {KeyCode::DownArrow, {0, -1}},
    {KeyCode::A, {-1, 0}}, {KeyCode::LeftArrow, {-1, 0}},
    {KeyCode::D, {1, 0}}, {KeyCode::RightArrow, {1, 0}},
}};

constexpr std::array<KeyCode, UI::abilityButtonsAmount> abilityKeys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                                                     KeyCode::Alpha4, KeyCode::Alpha5};
constexpr std::array<GamepadButton, UI::abilityButtonsAmount> abilityButtons{
    GamepadButton::A, GamepadButton::B, GamepadButton::X, GamepadButton::Y, GamepadButton::RightShoulder};

bool Any(std::initializer_list<bool> values) {
    for (bool v : values)
        if (v) return true;
    return false;
}

}  // namespace

// The listener is fixed here: a later change of the stored setting has no effect until a new
// Control is built. joystick_ stays null in touch mode, which PointerSteers allows for.
Control::Control(Controller& controller, Creature& creature_) : creature(&creature_), controller_(&controller) {
    ITouchController* listener = this;
    if (Preference::Cell::Control() != 0) {
        listener = controller.ui->CreateJoystick(*this);
        joystick_ = dynamic_cast<VirtualJoystick*>(listener);
    }
    pointerController = std::make_unique<TouchController>(listener);
    controlAction = std::make_unique<MovingCreature>(nullptr, creature_);
}

Control::~Control() {
    // UpdateKeys may have left the arrow keys to the game; without this the UI would not get them
    // back once the stage is gone.
    if (auto* navigation = engine::FocusNavigation::current()) navigation->SetLeftToGame(false);
}

void Control::OnCreateTouchPointer(TouchPointer& tp) {
    // Later fingers get no events while one steers; the flag falls in onUp, so the next finger
    // after that is taken.
    if (activeTouch) return;
    Pointer::Event event;
    event.drag.onUpdate = [this](Pointer& pointer) { controlAction->OnPointer(pointer); };
    event.onUp = [this](Pointer& pointer) {
        controlAction->OnPointerUp(pointer);
        activeTouch = false;
    };
    tp.SetEvent(std::move(event));
    // A finger takes over from the keys.
    keySteering_ = false;
    activeTouch = true;
    controlAction->OnPointerDown(tp);
    tp.BeginDrag();
}

void Control::OnLeftButtonDown(Pointer& pointer) { controlAction->OnPointerDown(pointer); }
void Control::OnLeftButton(Pointer& pointer) { controlAction->OnPointer(pointer); }
void Control::OnLeftButtonUp(Pointer& pointer) { controlAction->OnPointerUp(pointer); }

// Example: W and D held give (1, 1), normalized to about (0.71, 0.71), so a diagonal is no longer
// than a straight push. A and D together cancel to zero, which returns early because a zero vector
// has no direction to normalize.
engine::Vector2 Control::KeysKnob() {
    engine::Vector2 sum = engine::Vector2::zero;
    for (const SteeringKey& k : steeringKeys)
        if (Input::GetKey(k.key)) sum = sum + k.direction;
    // W and Up together are one push up, not two.
    sum = engine::Vector2(std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f));
    if (sum == engine::Vector2::zero) return engine::Vector2::zero;
    return sum.normalized() * VirtualJoystick::knobRange;
}

engine::Vector2 Control::StickKnob(engine::Vector2 stick) { return VirtualJoystick::MoveKnob(stick * VirtualJoystick::knobRange); }

int Control::AbilityPressed() {
    for (int id = 0; id < UI::abilityButtonsAmount; ++id) {
        const auto i = static_cast<std::size_t>(id);
        if (Input::GetKeyDown(abilityKeys[i]) || Input::GetGamepadButtonDown(abilityButtons[i])) return id;
    }
    return -1;
}

bool Control::PausePressed() {
    return Any({Input::GetKeyDown(KeyCode::Escape), Input::GetKeyDown(KeyCode::P),
                Input::GetGamepadButtonDown(GamepadButton::Start)});
}

bool Control::PointerSteers() const { return activeTouch || (joystick_ && joystick_->active); }

void Control::UpdateKeys() {
    Controller& c = *controller_;
    // While playing, the arrow keys and the pad steer instead of moving the UI's focus.
    if (auto* navigation = engine::FocusNavigation::current())
        navigation->SetLeftToGame(c.gameState == Controller::GameState::Playing);
    if (c.gameState == Controller::GameState::Suspended) {
        // Only the pause menu goes back to play; a level change or the last window does not.
        const bool menuOpen = c.ui && c.ui->windowsController && dynamic_cast<Menu*>(c.ui->windowsController->LastWindow());
        if (menuOpen && PausePressed()) c.Resume();
        return;
    }
    if (c.gameState != Controller::GameState::Playing) return;
    if (PausePressed() || Input::focusLost()) {
        // The keys' movement ends before the pause, so the creature does not swim on afterwards
        // for a key released meanwhile; a key still held begins a new movement in Steer.
        if (keySteering_) {
            keySteering_ = false;
            creature->TryEndMove();
        }
        c.Suspend();
        return;
    }
    const int ability = AbilityPressed();
    // A creature may have fewer abilities than there are buttons; the surplus keys do nothing.
    if (ability >= 0 && ability < static_cast<int>(creature->abilities.size())) c.ui->ActiveAbility(ability);
    Steer();
}

void Control::Steer() {
    if (PointerSteers()) return;
    engine::Vector2 knob = KeysKnob();
    if (knob == engine::Vector2::zero) knob = StickKnob(Input::gamepadLeftStick());
    if (knob == engine::Vector2::zero) {
        if (keySteering_) creature->TryEndMove();
        keySteering_ = false;
        return;
    }
    // TryBeginMove comes once per push, on the frame the knob leaves zero; the knob itself is sent
    // every frame.
    if (!keySteering_) creature->TryBeginMove();
    keySteering_ = true;
    controlAction->OnJoystickUpdate(knob);
}

}  // namespace Stage::Cell
