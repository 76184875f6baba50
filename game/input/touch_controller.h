#pragma once
// TouchController: every finger as its own pointer (the cell stage's input). List index i
// belongs to the platform's touch i. A new active finger goes to the listener, which attaches
// its callbacks; from then on the controller drives the pointer's drag (begun once the finger
// has moved 0.15 scaled units from its start) and its release.
//
// A released pointer stays in the list until the next frame's update, so that the pointers of
// the remaining fingers keep their indices for the rest of the frame.

#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "game/input/pointers_controller.h"
#include "game/input/touch_pointer.h"

class ITouchController;

class TouchController : public PointersController {
public:
    static constexpr int initialCapacity = 4;
    // Where this frame's touches come from: the platform's input unless replaced (a test can
    // make fingers vanish without an ended phase, which the platform rarely does on cue).
    using TouchSource = std::function<std::span<const engine::Touch>()>;

    // The listener may be null: fingers are then tracked without telling anyone.
    explicit TouchController(ITouchController* listener);

    Pointer* MainPointer() override { return touchPointers.empty() ? nullptr : touchPointers.front().get(); }
    void Update() override;
    // Activates the pointer nearest to `position` (the earliest one on a tie).
    void ActivePointer(engine::Vector2 position) override;
    void SetController(ITouchController* listener) { controller = listener; }

public:
    ITouchController* controller;
    TouchSource touchSource;
    std::vector<std::shared_ptr<TouchPointer>> touchPointers;
    // Released pointers still in the list.
    std::unordered_set<const TouchPointer*> touchPointersToRemove;
    // Pointers created and not yet released.
    int touchPointerAmount = 0;

private:
    void Create(int index, const engine::Touch& touch);
    void UpdatePointer(TouchPointer& pointer, const engine::Touch& touch);
    void Release(TouchPointer& pointer);
    void DropReleased();
};
