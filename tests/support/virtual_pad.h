#pragma once
// A gamepad made by SDL's virtual joysticks, with the standard controller layout: plugged in
// when made, pulled out when destroyed (or detached). Needs no device and no display.

#include <SDL2/SDL.h>

namespace testsupport {

class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Plankton test pad";
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
    }
    ~VirtualPad() { Detach(); }
    bool attached() const { return joystick_ != nullptr; }
    void SetButton(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Detach() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(deviceIndex_);
        joystick_ = nullptr;
    }

private:
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testsupport
