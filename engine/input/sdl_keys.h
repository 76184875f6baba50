#pragma once
// Translation between SDL's key symbols and the engine's key codes.

#include <SDL2/SDL_keycode.h>

#include "engine/input/key_code.h"

namespace engine::detail {

// KeyCode::None for keys the engine does not name. The phone's back button (AC Back) is Escape.
KeyCode KeyCodeFromSdl(SDL_Keycode key);
// The SDL symbol that produces `key` (SDLK_UNKNOWN for None): how scripted input types keys.
SDL_Keycode SdlKeyFromKeyCode(KeyCode key);

}  // namespace engine::detail
