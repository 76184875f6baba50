#pragma once
// Toggle: an on/off switch. A click flips it; its graphic (a check mark) shows while it is on.
// In a ToggleGroup switching one on switches the others off.

#include "engine/core/ref.h"
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    // `force`: the group switches this off even if it would be the last one on.
    void Set(bool value, bool notify, bool force = false);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
