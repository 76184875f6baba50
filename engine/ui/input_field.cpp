/*
 * Edits a single line of text, kept as code points for the caret and as UTF-8 for callers. Being
 * selected gives the field focus, and losing the selection ends the edit through EndEdit. Typed
 * text and keys change the code points, Changed re-encodes them, and UpdateLabel picks the slice
 * from drawStart_ to drawEnd_ that fits the label. UpdateCaret then places the caret relative to
 * that slice, and LateUpdate repeats this so that it blinks.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    bool wasFocused = focused_;
    Selectable::OnDisable();
    // Hiding the field ends the edit; destroying it (its scene is going away, and with it the
    // listeners' windows) only drops the keyboard.
    if (wasFocused && sceneObject().isDestroying()) focused_ = false;
    else if (wasFocused) EndEdit();
    UpdateCaret();
}

// Stores a value after removing line breaks and cutting it to the limit, which counts code points
// and not bytes. The comparison uses the cleaned text, so assigning "ab" plus a line break over
// "ab" notifies nobody.
void InputField::Assign(std::string value, bool notify) {
    std::u32string chars = utf8::Decode(value);
    std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit)
        chars.resize(static_cast<std::size_t>(characterLimit));
    std::string normalised = utf8::Encode(chars);
    bool changed = normalised != text_;
    chars_ = std::move(chars);
    text_ = std::move(normalised);
    // A shorter value may leave the caret past the end. Without focus it simply waits at the end.
    caret_ = std::min(caret_, static_cast<int>(chars_.size()));
    if (!focused_) caret_ = static_cast<int>(chars_.size());
    UpdateLabel();
    // Comes last, so listeners find the text, caret and label already updated.
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int index) {
    caret_ = std::clamp(index, 0, static_cast<int>(chars_.size()));
    // Restarts the blink, so the caret is visible straight after it moves.
    blinkStart_ = Time::unscaledTime;
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    Select();
}

void InputField::DeactivateInputField() {
    // A selected field only gives up the selection and leaves EndEdit to OnDeselect, so that
    // onEndEdit is not invoked from here as well.
    if (EventSystem* events = EventSystem::current(); events && events->selectedObject() == &sceneObject())
        events->SetSelectedObject(nullptr);
    else if (focused_)
        EndEdit();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // A field that is not interactable can be selected but takes no keyboard focus.
    if (!IsInteractable()) return;
    focused_ = true;
    caret_ = static_cast<int>(chars_.size());
    blinkStart_ = Time::unscaledTime;
    UpdateLabel();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Focus goes first, because UpdateLabel then shows the text from its start and hides the
    // caret. Listeners are called after that.
    focused_ = false;
    drawStart_ = 0;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!focused_ || eventData.button != PointerButton::Left) return;
    const Text* label = textComponent.get();
    Vector2 local;
    // The label holds only the visible slice, so its index is offset: a hit at 3 with drawStart_
    // at 5 puts the caret at 8.
    if (label && RectTransformUtility::ScreenPointToLocalPoint(label->rectTransform(), eventData.position, local))
        SetCaretPosition(drawStart_ + label->layout().IndexAt(local));
}

// `at` is the index where the character would go. Integer fields take a minus only at index 0 and
// only if the text does not already start with one.
bool InputField::Accepts(char32_t c, int at) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) return false;
    if (contentType == ContentType::IntegerNumber) {
        if (c == U'-') return at == 0 && (chars_.empty() || chars_[0] != U'-');
        return c >= U'0' && c <= U'9';
    }
    return true;
}

void InputField::OnUpdateSelected(const KeyboardEventData& keyboard) {
    if (!focused_ || !IsInteractable()) return;
    bool changed = false;
    // Text is applied before keys, so a Backspace in the same update removes a character just
    // typed.
    for (char32_t c : utf8::Decode(keyboard.typedText)) {
        if (!Accepts(c, caret_)) continue;
        chars_.insert(chars_.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    bool moved = false;
    for (UiKey key : keyboard.keysPressed) {
        // Read again for each key, since the one before may have erased a character.
        const int n = static_cast<int>(chars_.size());
        switch (key) {
            case UiKey::Backspace:
                if (caret_ > 0) {
                    chars_.erase(chars_.begin() + (caret_ - 1));
                    --caret_;
                    changed = true;
                }
                break;
            case UiKey::Delete:
                if (caret_ < n) {
                    chars_.erase(chars_.begin() + caret_);
                    changed = true;
                }
                break;
            case UiKey::Left: caret_ = std::max(0, caret_ - 1); moved = true; break;
            case UiKey::Right: caret_ = std::min(n, caret_ + 1); moved = true; break;
            case UiKey::Home: caret_ = 0; moved = true; break;
            case UiKey::End: caret_ = n; moved = true; break;
            case UiKey::Return:
            case UiKey::KeypadEnter:
                // Publishes pending edits first, so onValueChanged comes before onEndEdit and both
                // carry the current text. Keys after Return are dropped.
                if (changed) Changed();
                DeactivateInputField();
                return;
            default: break;
        }
    }
    // One notification covers the whole update, however many characters changed. Changed also
    // refreshes the caret, so a move needs its own call only when nothing was edited.
    if (changed) Changed();
    else if (moved) SetCaretPosition(caret_);
}

void InputField::Changed() {
    // text_ is brought up to date before the listeners receive it.
    text_ = utf8::Encode(chars_);
    blinkStart_ = Time::unscaledTime;
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

std::string InputField::DisplayedText() const {
    std::u32string shown = chars_.substr(static_cast<std::size_t>(std::min(drawStart_, static_cast<int>(chars_.size()))),
                                         static_cast<std::size_t>(std::max(0, drawEnd_ - drawStart_)));
    // One mask character per code point, so caret indices stay the same as in the real text.
    if (contentType == ContentType::Password) std::fill(shown.begin(), shown.end(), asteriskChar);
    return utf8::Encode(shown);
}

void InputField::UpdateLabel() {
    if (Graphic* p = placeholder.get()) p->SetEnabled(chars_.empty());
    Text* label = textComponent.get();
    const int n = static_cast<int>(chars_.size());
    // The text may have become shorter than the old start of the slice.
    drawStart_ = std::clamp(drawStart_, 0, n);
    // Without a label, a font or a positive width nothing can be measured, and the slice runs to
    // the end.
    drawEnd_ = n;
    if (label) {
        label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        const Font* font = label->ResolvedFont();
        const float width = label->rectTransform().rect().width;
        if (font && width > 0) {
            // Widths of the shown characters from the start, to keep the caret in view.
            std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
            int previous = -1;
            for (int i = 0; i < n; ++i) {
                char32_t c = contentType == ContentType::Password ? asteriskChar : chars_[static_cast<std::size_t>(i)];
                int glyph = font->GlyphIndex(c);
                float kern = previous >= 0 ? font->Kerning(previous, glyph, label->fontSize) : 0.0f;
                x[static_cast<std::size_t>(i) + 1] = x[static_cast<std::size_t>(i)] + kern + font->Advance(glyph, label->fontSize);
                previous = glyph;
            }
            // x holds running widths, so a slice is measured by one subtraction: advances of 10,
            // 12 and 8 without kerning give 0, 10, 22, 30, and span(1, 3) is 20.
            auto span = [&](int a, int b) { return x[static_cast<std::size_t>(b)] - x[static_cast<std::size_t>(a)]; };
            if (!focused_) drawStart_ = 0;
            else {
                // Moves the slice just far enough to include the caret. With 8 characters 10 wide,
                // a width of 50 and the caret at 8, a start of 0 advances to 3, where the
                // remaining 50 fits.
                if (caret_ < drawStart_) drawStart_ = caret_;
                while (drawStart_ < caret_ && span(drawStart_, caret_) > width) ++drawStart_;
                // Deleting near the end lets earlier text back into view.
                while (drawStart_ > 0 && span(drawStart_ - 1, n) <= width) --drawStart_;
            }
            drawEnd_ = drawStart_;
            while (drawEnd_ < n && span(drawStart_, drawEnd_ + 1) <= width) ++drawEnd_;
            // The caret is placed within the shown slice, so the slice must reach at least as far
            // as the caret.
            if (focused_) drawEnd_ = std::max(drawEnd_, caret_);
        }
        label->text = DisplayedText();
    }
    UpdateCaret();
}

// Returns the caret image, creating it under the label on first need; null without a label.
Image* InputField::EnsureCaret() {
    if (Image* image = caretImage_.get()) return image;
    Text* label = textComponent.get();
    if (!label) return nullptr;
    SceneObject& object = SceneObject::Create("Caret", &label->transform());
    auto& rt = object.AddComponent<RectTransform>();
    // The pivot is at the bottom centre, which UpdateCaret counts on when it positions the caret.
    rt.SetPivot({0.5f, 0});
    auto& image = object.AddComponent<Image>();
    // Keeps the caret from taking pointer hits meant for the field.
    image.raycastTarget = false;
    caretImage_ = &image;
    return &image;
}

void InputField::UpdateCaret() {
    bool visible = focused_ && isActiveAndEnabled() && textComponent;
    if (visible && caretBlinkRate > 0) {
        double period = 1.0 / caretBlinkRate;
        // Visible for the first half of each period: a rate of 2 gives 0.5 seconds, of which 0.25
        // are shown. A rate of zero or less skips this and leaves the caret steady.
        visible = std::fmod(Time::unscaledTime - blinkStart_, period) < period * 0.5;
    }
    // A caret that is hidden is not created just to be switched off.
    Image* image = visible ? EnsureCaret() : caretImage_.get();
    if (!image) return;
    image->SetEnabled(visible);
    if (!visible) return;
    Text* label = textComponent.get();
    const TextLayout& layout = label->layout();
    // The layout covers only the slice: caret 8 with the slice starting at 3 is index 5.
    Vector2 at = layout.CaretPosition(caret_ - drawStart_);
    RectTransform& rt = image->rectTransform();
    Vector2 pivot = label->rectTransform().pivot();
    rt.SetAnchors(pivot, pivot);  // anchored positions are then in the label's own space
    rt.SetSizeDelta({caretWidth, layout.ascent() - layout.descent()});
    // Descent is negative, so the bottom edge drops below the baseline and the height set above
    // reaches up to the ascent.
    rt.SetAnchoredPosition({at.x, at.y + layout.descent()});
    image->color = caretColor;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    UpdateCaret();
}

}  // namespace engine
