/*
 * Converts plain mouse, touch and SDL key values into one UiInputFrame. MakeFrame puts the mouse
 * first, then the touches in their given order, and keeps the order of the keys. Nothing is stored
 * between calls, so press and release must already be worked out by the caller.
 */
#include "engine/ui/ui_input_adapter.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

UiPointerState UiInputAdapter::FromMouse(const Mouse& mouse) {
    UiPointerState p;
    p.id = UiPointerState::mouseId;
    p.position = mouse.position;
    p.pressed = mouse.pressed;
    // A press counts as held in its own frame, even if the button was already up again when the
    // state was read.
    p.held = mouse.held || mouse.pressed;
    p.released = mouse.released;
    p.isTouch = false;
    return p;
}

UiPointerState UiInputAdapter::FromTouch(const Touch& touch) {
    UiPointerState p;
    p.id = touch.fingerId;
    p.position = touch.position;
    p.isTouch = true;
    p.pressed = touch.phase == TouchPhase::Began;
    // Ended and Cancelled leave `held` false; a cancelled touch does not set `released` either, so
    // the two endings stay distinct.
    p.held = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    p.released = touch.phase == TouchPhase::Ended;
    p.cancelled = touch.phase == TouchPhase::Cancelled;
    return p;
}

std::optional<UiKey> UiInputAdapter::KeyFromSdl(int keycode) {
    switch (keycode) {
        case SDLK_BACKSPACE: return UiKey::Backspace;
        case SDLK_DELETE: return UiKey::Delete;
        case SDLK_LEFT: return UiKey::Left;
        case SDLK_RIGHT: return UiKey::Right;
        case SDLK_HOME: return UiKey::Home;
        case SDLK_END: return UiKey::End;
        case SDLK_RETURN: return UiKey::Return;
        case SDLK_KP_ENTER: return UiKey::KeypadEnter;
        case SDLK_ESCAPE: return UiKey::Escape;
        case SDLK_TAB: return UiKey::Tab;
        // Keys without an editing role give no value, and MakeFrame drops them.
        default: return std::nullopt;
    }
}

UiInputFrame UiInputAdapter::MakeFrame(const std::optional<Mouse>& mouse, std::span<const Touch> touches,
                                       std::string typedText, std::span<const int> sdlKeysPressed) {
    UiInputFrame frame;
    if (mouse) frame.pointers.push_back(FromMouse(*mouse));
    for (const Touch& t : touches) frame.pointers.push_back(FromTouch(t));
    // Typed text travels apart from the key codes, so a letter key need not appear in keysPressed.
    frame.keyboard.typedText = std::move(typedText);
    for (int key : sdlKeysPressed)
        if (auto k = KeyFromSdl(key)) frame.keyboard.keysPressed.push_back(*k);
    return frame;
}

}  // namespace engine
