#pragma once
// MousePointer: one press of the left mouse button, from the press to the next one.

#include "game/input/pointer.h"

class MousePointer : public Pointer {
public:
    // Starts at `start`; active when no UI control lies there.
    MousePointer(PointersController* controller, engine::Vector2 start);

    engine::Vector2 RawPosition() const override { return position; }
    engine::Vector2 RawDelta() const override { return position - oldPosition; }
    bool IsDown() const override;
    bool IsUp() const override;
    bool IsPressed() const override;

    void Update(engine::Vector2 newPosition);

public:
    engine::Vector2 position, oldPosition;
};
