#pragma once
// FocusNavigation: the keyboard and gamepad way through any window's controls. Every frame the
// UI module hands it the frame's navigation input (Tab and Shift+Tab, the arrow keys, Return;
// the pad's d-pad, left stick and A): a move takes the focus to another control, a press acts on
// the focused one as a click does (a button clicks, a toggle flips, a drop-down opens, a text
// field starts editing), and Left and Right on a focused slider move its value a tenth of its
// range (one step for whole numbers).
//
// Reachable controls: every interactable control whose centre (or the centre of the graphic
// that shows its state) lies on the screen and is not covered there by anything else, so a
// popup's blocker hides the window under it and a closed window's controls are gone. A world
// canvas's controls count where the event system's camera shows them
// (EventSystem::worldToScreen), and not at all without it.
// Tab goes through them in reading order (top to bottom, then left to right), wrapping around;
// an arrow goes to the nearest control in that direction (distance along it plus twice the
// offset across it) and stays put when there is none. The first move with nothing focused focuses the first control in reading
// order. A pointer press clears the focus; a focused control that stops being reachable loses
// it. The focused control wears a ring drawn on top of the UI.
//
// While the game itself reads those keys and the pad (the stage while playing), it says so
// with SetLeftToGame(true), and navigation waits.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_input.h"

namespace engine {

class EventSystem;
class RectTransform;
class UiDrawList;

class FocusNavigation {
public:
    static constexpr float ringWidth = 3;  // screen pixels
    static constexpr Color ringColor{1.0f, 0.84f, 0.35f, 1.0f};

    FocusNavigation();
    FocusNavigation(const FocusNavigation&) = delete;
    FocusNavigation& operator=(const FocusNavigation&) = delete;
    ~FocusNavigation();

    // The navigation of the running UI module, or null.
    static FocusNavigation* current();

    // --- each frame ---
    void Process(const UiInputFrame& frame, EventSystem& events);
    // Adds the focus ring to the end of the draw list.
    void AddRing(UiDrawList& list) const;

    // --- focus ---
    Selectable* focused() const { return focused_.get(); }
    void Focus(Selectable* control) { focused_ = control; }
    // The reachable controls in reading order.
    std::vector<Selectable*> ReachableControls(const EventSystem& events) const;
    // Where a control sits on the screen, in pixels (empty for a world canvas's control that the
    // camera does not show).
    static Rect ScreenRect(const Selectable& control);
    static Rect BoundsOf(const RectTransform& rect);

    bool leftToGame() const { return leftToGame_; }
    // Handing the keys to the game drops the focus.
    void SetLeftToGame(bool value) {
        leftToGame_ = value;
        if (value) focused_ = nullptr;
    }

private:
    void MoveFocus(UiNavigationInput::Move move, const std::vector<Selectable*>& reachable);
    bool MoveSlider(UiNavigationInput::Move move);
    void Press(EventSystem& events);

    Ref<Selectable> focused_;
    bool leftToGame_ = false;
};

}  // namespace engine
