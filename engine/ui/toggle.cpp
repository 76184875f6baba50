/*
 * Keeps an on/off state, its graphic and its group in step. Clicks and the public setters go
 * through Set, which may refuse the change, then updates the graphic, the group and the listeners
 * in that order.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->Register(*this);
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on switches the group's others off, with notification.
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool value, bool notify, bool force) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.get();
    // The group passes `force` to get past this check when it switches toggles off itself.
    if (!value && !force && g && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
    isOn_ = value;
    UpdateGraphic();
    // isOn_ is already set here, and the others go off before this toggle's own listeners run.
    if (value && g) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    Set(!isOn_, true);
}

}  // namespace engine
