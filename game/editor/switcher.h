#pragma once
// CreatureEditor::Switcher: a row of tabs, the switcher's children, of which one is chosen. The
// chosen tab wears the selection colour; choosing another gives the old one its colour back and
// runs the switch action. In the creature-building window the first tab stands for the
// upgrades list and the second for the appearance panel.

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class Graphic;
class Transform;
}

namespace CreatureEditor {

class Switcher : public engine::Behaviour {
    ENGINE_COMPONENT(Switcher)
    using Action = std::function<void(Switcher&)>;

    // The chosen tab's colour, shared by every switcher.
    static constexpr engine::Color selectionColor{0, 1, 1, 1};

    // The first tab is chosen.
    void Begin(Action onSwitch);
    // Tab `pickId` is chosen and highlighted; the action does not run.
    void Begin(Action onSwitch, int pickId);
    // A tab's button: nothing when it is the chosen one; otherwise it becomes the chosen one
    // and the action runs.
    void Switch(engine::Transform& tab);

    // The first tab is the chosen one.
    bool First() const;
    // The chosen tab's graphic (its image), which wears the colours.
    engine::Graphic* Image() const;

public:
    Action onSwitch;
    engine::Ref<engine::Transform> picked;
    // The chosen tab's own colour, given back when another is chosen.
    engine::Color originalColor;

private:
    void Highlight(engine::Transform& tab);
};

}  // namespace CreatureEditor
