#pragma once
// ToggleGroup: at most one of its toggles is on. Without allowSwitchOff the last toggle that
// is on cannot be switched off by clicking it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` was switched on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
