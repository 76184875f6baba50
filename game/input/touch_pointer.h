#pragma once
// TouchPointer: one finger, read from the platform's latest record of it.

#include "engine/input/touch.h"
#include "game/input/pointer.h"

class TouchPointer : public Pointer {
public:
    // Starts at the touch's position; active when no UI control lies there.
    TouchPointer(PointersController* controller, const engine::Touch& touch);

    engine::Vector2 RawPosition() const override { return touch.position; }
    engine::Vector2 RawDelta() const override { return touch.deltaPosition; }
    bool IsDown() const override { return touch.phase == engine::TouchPhase::Began; }
    bool IsUp() const override {
        return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    }
    bool IsPressed() const override {
        return touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary;
    }

    void Update(const engine::Touch& newTouch) { touch = newTouch; }

public:
    engine::Touch touch;
};
