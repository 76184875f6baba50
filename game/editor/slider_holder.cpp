#include "game/editor/slider_holder.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/number_text.h"

namespace CreatureEditor {

void SliderHolder::Awake() { Listen(); }
void SliderHolder::Start() { Listen(); }

void SliderHolder::Listen() {
    // A copy of a listening holder already carries the listener, pointed at the copy.
    if (listening_ || !slider) return;
    listening_ = true;
    slider->onValueChanged.AddListener([self = engine::Ref<SliderHolder>(this)](float) {
        if (self) self->OnChangeValue();
    });
}

void SliderHolder::Begin(const Value& value) {
    step = value.step;
    unit = value.unit;
    onChangeValue = value.onChange;
    Listen();
    // A new range moves the value into it, which the slider reports; that is no change by the
    // player, so it goes unheard.
    quiet_ = true;
    if (slider) {
        slider->SetWholeNumbers(true);
        // Widen before narrowing so that the new range never passes through an empty one.
        slider->SetMinValue(std::min(slider->minValue(), value.min / step));
        slider->SetMaxValue(value.max / step);
        slider->SetMinValue(value.min / step);
    }
    quiet_ = false;
    UpdateValue(value.default_ / step);
}

void SliderHolder::OnChangeValue() {
    if (!slider || quiet_) return;
    const float value = slider->value();
    if (onChangeValue) onChangeValue(value);
    UpdateText(value);
}

void SliderHolder::UpdateValue(float value) {
    UpdateText(value);
    if (slider) slider->SetValueWithoutNotify(value);
}

void SliderHolder::UpdateText(float value) {
    if (text) text->text = Text(value);
}

std::string SliderHolder::Text(float value) const { return NumberText::Format(step * value) + unit; }

}  // namespace CreatureEditor
