#include "game/input/touch_controller.h"

#include <limits>

#include "engine/input/input.h"
#include "game/input/i_touch_controller.h"

using engine::TouchPhase;

TouchController::TouchController(ITouchController* listener)
    : controller(listener), touchSource([] { return engine::Input::touches(); }) {
    touchPointers.reserve(initialCapacity);
}

void TouchController::Update() {
    const std::span<const engine::Touch> touches = touchSource();
    const int n = static_cast<int>(touches.size());

    // Pointers released in an earlier frame leave first, so that the list holds exactly the
    // live pointers, in touch order, before the surplus is counted: releasing "the pointers
    // past the last touch" then never picks an already released one twice.
    DropReleased();
    // Fingers that vanished without an ended or cancelled phase.
    for (int i = n; i < static_cast<int>(touchPointers.size()); ++i) Release(*touchPointers[i]);

    for (int i = 0; i < n; ++i) {
        const engine::Touch& touch = touches[static_cast<std::size_t>(i)];
        if (touch.phase != TouchPhase::Began && i < static_cast<int>(touchPointers.size()))
            UpdatePointer(*touchPointers[i], touch);
        else
            Create(i, touch);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Release(*touchPointers[i]);
    }
}

void TouchController::DropReleased() {
    if (touchPointersToRemove.empty()) return;
    std::erase_if(touchPointers, [this](const std::shared_ptr<TouchPointer>& p) {
        return touchPointersToRemove.contains(p.get());
    });
    touchPointersToRemove.clear();
}

void TouchController::Create(int index, const engine::Touch& touch) {
    ++touchPointerAmount;
    auto pointer = std::make_shared<TouchPointer>(this, touch);
    touchPointers.insert(touchPointers.begin() + index, pointer);
    if (pointer->Active && controller) controller->OnCreateTouchPointer(*pointer);
}

void TouchController::UpdatePointer(TouchPointer& pointer, const engine::Touch& touch) {
    pointer.Update(touch);
    if (!pointer.Active) return;
    if (!pointer.isDrag) {
        if (pointer.IsStatic()) return;
        pointer.BeginDrag();
    }
    pointer.Drag();
}

void TouchController::Release(TouchPointer& pointer) {
    // Hold the pointer while its callbacks run: a listener may let go of it there.
    std::shared_ptr<Pointer> keep = pointer.shared_from_this();
    touchPointersToRemove.insert(&pointer);
    if (pointer.Active) {
        if (pointer.isDrag) pointer.EndDrag();
        pointer.Up();
    }
    --touchPointerAmount;
}

void TouchController::ActivePointer(engine::Vector2 position) {
    TouchPointer* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& p : touchPointers) {
        const float d = engine::Vector2::Distance(p->RawPosition(), position);
        if (d < best) {
            best = d;
            nearest = p.get();
        }
    }
    if (nearest) nearest->Active = true;
}
