#pragma once
// Gamepads: the game controllers that are plugged in, through SDL's game controller API (which
// maps every known pad onto one layout). A pad is opened when SDL reports it added (SDL reports
// the pads already present when its controller subsystem starts) and closed when it goes, so
// pads can come and go while the game runs. Once per frame Read folds the state of every open
// pad into the frame: a button is held while any pad holds it, the left stick is the one pushed
// furthest.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <vector>

#include "engine/input/input_frame.h"

namespace engine::detail {

class Gamepads {
public:
    // Starts SDL's controller subsystem; a machine where it cannot start just has no pads.
    Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Opens and closes pads on SDL's device events; other events are ignored.
    void Receive(const SDL_Event& event);
    void Read(InputFrame& frame) const;
    int count() const { return static_cast<int>(pads_.size()); }

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID instance);

    bool started_ = false;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace engine::detail
