/*
 * Builds one input frame for the UI per call, from the engine's current mouse state or from its
 * current touches. Both readers add the typed text and the same set of editing keys, and
 * UiInputAdapter::MakeFrame joins the parts. Nothing is kept here between calls.
 */
#include "game/input/ui_input_source.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl_keys.h"
#include "engine/ui/ui_input_adapter.h"

using engine::Input;
using engine::KeyCode;
using engine::UiInputAdapter;

namespace {

// The keys a text field edits with; each press or repeat reaches the UI.
constexpr std::array editingKeys{KeyCode::Backspace, KeyCode::Delete,      KeyCode::LeftArrow,
                                 KeyCode::RightArrow, KeyCode::Home,       KeyCode::End,
                                 KeyCode::Return,     KeyCode::KeypadEnter, KeyCode::Escape,
                                 KeyCode::Tab};

// Several keys can come back from one call, in the order of editingKeys; the list is empty when
// none was pressed or repeated. They are converted to SDL key codes on the way.
std::vector<int> EditingKeysPressed() {
    std::vector<int> keys;
    for (KeyCode key : editingKeys)
        if (Input::GetKeyRepeated(key)) keys.push_back(engine::detail::SdlKeyFromKeyCode(key));
    return keys;
}

UiInputAdapter::TouchPhase FromPhase(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return UiInputAdapter::TouchPhase::Began;
        case engine::TouchPhase::Moved: return UiInputAdapter::TouchPhase::Moved;
        case engine::TouchPhase::Stationary: return UiInputAdapter::TouchPhase::Stationary;
        case engine::TouchPhase::Ended: return UiInputAdapter::TouchPhase::Ended;
        case engine::TouchPhase::Canceled: return UiInputAdapter::TouchPhase::Cancelled;
    }
    // Only a value outside the enumeration gets here; it counts as cancelled, so it cannot pass
    // for a press.
    return UiInputAdapter::TouchPhase::Cancelled;
}

}  // namespace

engine::UiInputFrame UiInputSource::ReadMouse() {
    UiInputAdapter::Mouse mouse;
    mouse.position = Input::mousePosition();
    mouse.pressed = Input::GetMouseButtonDown(engine::MouseButton::Left);
    mouse.held = Input::GetMouseButton(engine::MouseButton::Left);
    mouse.released = Input::GetMouseButtonUp(engine::MouseButton::Left);
    auto keys = EditingKeysPressed();
    return UiInputAdapter::MakeFrame(mouse, {}, Input::inputString(), keys);
}

engine::UiInputFrame UiInputSource::ReadTouches() {
    std::vector<UiInputAdapter::Touch> touches;
    for (const engine::Touch& t : Input::touches()) touches.push_back({t.fingerId, t.position, FromPhase(t.phase)});
    auto keys = EditingKeysPressed();
    // nullopt rather than a default Mouse: the frame has no mouse at all, so no hovering pointer
    // appears beside the fingers.
    return UiInputAdapter::MakeFrame(std::nullopt, touches, Input::inputString(), keys);
}
