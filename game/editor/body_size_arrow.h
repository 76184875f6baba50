#pragma once
// CreatureEditor::BodySizeArrow: one of the two body-length arrows. Dragging it away from the
// body adds two bones at its end for every step of the drag, dragging it back removes them;
// a step is 0.2 of the drag's length in the view, read along the arrow's direction on the
// screen. At most one pair of bones changes per frame, and the body stays between one and nine
// bones.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/input/pad.h"

namespace Stage {
class CreatureSave;
}

namespace CreatureEditor {

class BuildingBody;
class Controller;

class BodySizeArrow : public engine::Behaviour {
    ENGINE_COMPONENT(BodySizeArrow)
    using Action = std::function<void(Stage::CreatureSave&)>;

    // One drag of the arrow.
    struct Data {
        BuildingBody* buildingBody = nullptr;
        engine::Ref<Controller> controller;
        // Where dragging lengthens the body, as a unit vector in viewport units.
        engine::Vector2 direction;
        // The dragging pointer, read from where it started.
        std::optional<Pad> pad;
        // Two bones more or fewer at this arrow's end.
        Action add, remove;
        // Drag steps already applied.
        int lastAmount = 0;
        int bodyId = 0;
    };

    // The drag steps of a pad difference along the arrow's direction: each 0.2 of the scaled
    // length is one step, negative when the drag goes against the direction (none counts as
    // with it), truncated toward zero.
    static int Amount(engine::Vector2 direction, engine::Vector2 difference);

    void Begin(Data newData);
    // One frame of the drag: the body grows or shrinks by one pair of bones when the drag
    // reached another step and the body stays within its lengths.
    void Resize();
    // Applies the action to the body, shows the new bones and takes `amount` as applied.
    void ChangeBodySize(const Action& action, int amount);
    void End();

public:
    // The head arrow (the other is the tail's).
    bool front = true;
    // While the arrow is dragged.
    std::optional<Data> data;
};

}  // namespace CreatureEditor
