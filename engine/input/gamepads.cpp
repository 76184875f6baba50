/*
 * Turns SDL device events into a list of open controllers and merges their state into one set of
 * buttons and one stick. Receive must see the device events for pads to appear, and Read compares
 * against the held state left in the frame by the previous call.
 */
#include "engine/input/gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine::detail {

namespace {

// Indexed by the value of GamepadButton, so the order must match that enum. An entry left out at
// the end would become zero, which SDL defines as button A.
constexpr SDL_GameControllerButton sdlButtons[gamepadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,   SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// SDL's axes run from -32768 to 32767 with y growing towards the player.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // Dividing by 32767 takes -32768 slightly past -1, hence the clamp.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

Gamepads::Gamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Warning(std::string("gamepads: cannot start SDL's game controllers: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // Pads are closed before the subsystem they belong to shuts down.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Receive(const SDL_Event& event) {
    if (!started_) return;
    // SDL fills the same field differently: a device index when a pad is added, an instance id
    // when it is removed.
    if (event.type == SDL_CONTROLLERDEVICEADDED) Open(event.cdevice.which);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED) Close(event.cdevice.which);
}

void Gamepads::Open(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad that is already open is not opened or listed twice.
    for (SDL_GameController* pad : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("gamepads: cannot open a pad: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("gamepads: ") + (name ? name : "a pad") + " connected");
    pads_.push_back(pad);
}

void Gamepads::Close(SDL_JoystickID instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance;
    });
    // The removed device may be one that was never opened.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    Log::Info("gamepads: a pad disconnected");
}

void Gamepads::Read(InputFrame& frame) const {
    frame.gamepadCount = count();
    Vector2 stick = Vector2::zero;
    for (int b = 0; b < gamepadButtonCount; ++b) {
        bool held = false;
        for (SDL_GameController* pad : pads_) held = held || SDL_GameControllerGetButton(pad, sdlButtons[b]) != 0;
        ButtonState& state = frame.gamepadButtons[static_cast<std::size_t>(b)];
        // Edges come from the merged state: if two pads hold A and one lets go, nothing is
        // released. Unplugging the only pad holding a button does release it. The flags are only
        // set here, not cleared.
        if (held != state.held) (held ? state.pressed : state.released) = true;
        state.held = held;
    }
    for (SDL_GameController* pad : pads_) {
        // SDL's y is negated so that pushing the stick away gives a positive value.
        const Vector2 s(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        // On a tie the pad opened earlier wins; without pads the stick stays at zero.
        if (s.magnitude() > stick.magnitude()) stick = s;
    }
    frame.leftStick = stick;
}

}  // namespace engine::detail
