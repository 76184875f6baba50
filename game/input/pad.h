#pragma once
// Pad: a pointer read as a two-axis stick, in screen fractions from where the pointer began.

#include <memory>

#include "engine/math/math.h"

class Pointer;

class Pad {
public:
    // A downward movement up to this fraction of the screen height does not count as down.
    static constexpr float deadzone = 0.1f;

    explicit Pad(std::shared_ptr<Pointer> pointer);

    float Horizontal() const;
    float Vertical() const;
    // Positive when the pointer moved down the screen.
    float Down() const;
    engine::Vector2 Difference() const { return {Horizontal(), Vertical()}; }
    bool IsDown() const { return Down() > deadzone; }

public:
    std::shared_ptr<Pointer> pointer;
    // The pointer's start as a viewport point.
    engine::Vector2 start;
};
