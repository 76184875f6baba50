#pragma once
// InputField: a one-line text entry. Pressing it gives it the keyboard (it becomes the selected
// object) and puts the caret at the press; typed text goes in at the caret, Backspace and
// Delete remove, Left, Right, Home and End move the caret, and Enter, losing the keyboard or
// hiding the field ends the edit (onEndEdit; destroying the field does not). The label shows
// the text (as asterisks for passwords), scrolled so the caret stays in view; the placeholder
// shows while the text is empty. `characterLimit` counts characters (code points), 0 for none.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;
class Image;

class InputField : public Selectable, public IUpdateSelectedHandler {
    ENGINE_COMPONENT(InputField)
    enum class ContentType { Standard, Password, IntegerNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    char32_t asteriskChar = U'*';
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    float caretWidth = 2.0f;
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps the caret on
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { Assign(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Assign(std::move(value), false); }
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int index);
    // What the label shows: the text, masked for passwords, cut to the part in view.
    std::string DisplayedText() const;

    // Gives it the keyboard, or takes the keyboard away (ending the edit).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected(const KeyboardEventData& keyboard) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Assign(std::string value, bool notify);
    void Changed();
    void EndEdit();
    bool Accepts(char32_t c, int at) const;
    void UpdateLabel();
    void UpdateCaret();
    Image* EnsureCaret();

    std::string text_;
    std::u32string chars_;
    int caret_ = 0;
    int drawStart_ = 0;
    int drawEnd_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0;
    Ref<Image> caretImage_;
};

}  // namespace engine
