/*
 * Raises `onClick` for left clicks while interactable; other clicks are ignored.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
