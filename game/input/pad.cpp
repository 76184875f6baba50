/*
 * Measures a pointer's movement from its start: going from x 0.25 to 0.75 of the width gives
 * Horizontal 0.5.
 */
#include "game/input/pad.h"

#include "game/input/pointer.h"

Pad::Pad(std::shared_ptr<Pointer> pointer_) : pointer(std::move(pointer_)), start(pointer->Start().ViewportPoint()) {}

float Pad::Horizontal() const { return pointer->Position().ViewportPoint().x - start.x; }
float Pad::Vertical() const { return pointer->Position().ViewportPoint().y - start.y; }
float Pad::Down() const { return start.y - pointer->Position().ViewportPoint().y; }
