/*
 * Passes the drop-down's choice to an action: a change event and Begin both lead to Pick, which
 * updates id before the action reads it.
 */
#include "game/ui/dropdown_holder.h"

#include "engine/ui/dropdown.h"

void DropdownHolder::Awake() { Listen(); }
void DropdownHolder::Start() { Listen(); }

void DropdownHolder::Listen() {
    // A copy of a listening holder already carries the listener, pointed at the copy.
    if (listening_ || !dropdown) return;
    // Set only once a drop-down exists, so Start can still bind one that Awake did not find.
    listening_ = true;
    dropdown->onValueChanged.AddListener([self = engine::Ref<DropdownHolder>(this)](int) {
        if (self) self->Pick();
    });
}

void DropdownHolder::Begin(Action newAction, const std::vector<std::string>& options) {
    action = std::move(newAction);
    if (dropdown) {
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
    }
    Pick();
}

void DropdownHolder::Pick() {
    if (dropdown) id = dropdown->value();
    if (action) action(*this);
}
