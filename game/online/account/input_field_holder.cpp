/*
 * Joins a text input to its message line; either may be unset, and then reading gives an empty
 * string and writing does nothing.
 */
#include "game/online/account/input_field_holder.h"

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Common::Account {

std::string InputFieldHolder::Text() const { return inputField ? inputField->text() : std::string(); }

void InputFieldHolder::SetText(std::string value) {
    if (inputField) inputField->SetText(std::move(value));
}

// OnEnable runs this too, so enabling the field again replaces an earlier error with the hint.
void InputFieldHolder::ShowDefaultMessage() { ShowMessage(defaultMessage, false); }

void InputFieldHolder::ShowMessage(const std::string& message, bool error) {
    if (!messageText) return;
    messageText->text = message;
    messageText->color = error ? errorColor : normalColor;
}

}  // namespace Common::Account
