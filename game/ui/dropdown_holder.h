#pragma once
// DropdownHolder: a drop-down with an action that runs whenever an option is picked, and at
// once when the holder begins. The action reads the picked option from the holder.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Dropdown;
}

class DropdownHolder : public engine::Behaviour {
    ENGINE_COMPONENT(DropdownHolder)
    using Action = std::function<void(DropdownHolder&)>;

    // Gives the drop-down its options, then picks the shown one.
    void Begin(Action newAction, const std::vector<std::string>& options);
    void Pick();
    int Id() const { return id; }

protected:
    // The drop-down's change is bound as soon as it is set: when the holder wakes, or else
    // when it starts.
    void Awake() override;
    void Start() override;

public:
    engine::Ref<engine::Dropdown> dropdown;
    Action action;
    int id = 0;

private:
    void Listen();
    bool listening_ = false;
};
