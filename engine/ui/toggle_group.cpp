/*
 * Tracks its member toggles through weak-style references that are tested before use, and switches
 * them through Toggle::Set with `force`. Toggles add and remove themselves, and call
 * NotifyToggleOn after going on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    Ref<Toggle> ref(&toggle);
    // Registering twice is harmless, which matters because each OnEnable registers again.
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Ref<Toggle>& t) { return t && t.get() != &toggle && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Works on a copy, because Set can run listeners that register or unregister toggles and so
    // change toggles_ during the loop.
    std::vector<Ref<Toggle>> others = toggles_;
    for (auto& t : others)
        if (t && t.get() != &toggle && t->isOn()) t->Set(false, notify, true);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    std::vector<Ref<Toggle>> all = toggles_;
    // The state is read again for each toggle, as an earlier listener may have changed it.
    for (auto& t : all)
        if (t && t->isOn()) t->Set(false, notify, true);
}

}  // namespace engine
