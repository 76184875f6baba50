/*
 * Tracks hover, press and selection as separate flags and derives one state from them, which picks
 * the target graphic's tint. Pointer and selection handlers change a flag and then call
 * UpdateTint. The state is computed afresh each time, so a change in a group above shows at the
 * next LateUpdate.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    if (selected_) {
        // Clears the global selection only if this object still holds it, so a selection that has
        // moved elsewhere survives.
        if (EventSystem* events = EventSystem::current(); events && events->selectedObject() == &sceneObject())
            events->SetSelectedObject(nullptr);
        selected_ = false;
    }
    UpdateTint();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Ends the press so that it does not resume when the control is switched back on. The hover
    // and selection flags stay, as they still hold.
    if (!value) pointerDown_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(sceneObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // The order sets the priority. A press needs both flags: sliding off while holding falls back
    // to Selected or Normal, and sliding back shows Pressed again.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    const float k = colors.colorMultiplier;
    // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2 becomes
    // 1.
    g->SetTint({c.r * k, c.g * k, c.b * k, c.a * k});
}

// A fading group can switch interaction off at any time: keep the tint current every frame.
void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedObject(&sceneObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) {
        Select();
        pointerDown_ = true;
    }
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Does not ask IsInteractable, so a control switched off in mid-press still ends its press.
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnSelect() {
    selected_ = true;
    UpdateTint();
}

void Selectable::OnDeselect() {
    selected_ = false;
    UpdateTint();
}

}  // namespace engine
