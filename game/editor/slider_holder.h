#pragma once
// CreatureEditor::SliderHolder: a slider with a label that shows its value. The slider moves in
// whole steps: its raw value v stands for step x v, which the label shows followed by the unit;
// the change action gets the raw value. The bone and upgrade panels size things with it.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
class Text;
}

namespace CreatureEditor {

class SliderHolder : public engine::Behaviour {
    ENGINE_COMPONENT(SliderHolder)
    using Action = std::function<void(float)>;

    // The settings of one use: the range and the first value in shown units.
    struct Value {
        float default_ = 0;
        float min = 0, max = 1;
        float step = 1;
        std::string unit;
        Action onChange;
    };

    // The slider's range becomes min / step to max / step in whole steps and shows the default
    // without raising a change; step, unit and the action are kept.
    void Begin(const Value& value);
    // The slider's change: the action gets the raw value, then the label follows.
    void OnChangeValue();
    // Shows a raw value on the label and the slider without raising a change.
    void UpdateValue(float value);
    // The label shows step x value and the unit.
    void UpdateText(float value);
    // The text UpdateText shows for a raw value.
    std::string Text(float value) const;

protected:
    void Awake() override;
    void Start() override;

public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    float step = 1;
    std::string unit;
    Action onChangeValue;

private:
    void Listen();
    bool listening_ = false;
    bool quiet_ = false;
};

}  // namespace CreatureEditor
