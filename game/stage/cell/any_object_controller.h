#pragma once
// AnyObjectController: the base of everything that populates the ocean around the player (the
// creatures and the map's objects). New things appear `distance` units from the player, at a
// place no body occupies; the populated area reaches `distance` + `rangeMargin` units.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class Controller;

class AnyObjectController : public engine::Behaviour {
public:
    // How far from the player new things appear.
    static constexpr float distance = 20;
    // The populated area reaches this much farther.
    static constexpr float rangeMargin = 10;
    // A place is taken when a sphere of this radius there touches a body.
    static constexpr float occupiedRadius = 2.5f;
    // Draws of a free place before the last one drawn is taken anyway: a ring around the
    // player that is full of bodies must not hang the stage.
    static constexpr int maxPositionDraws = 64;

    // A free place `distance` units from the player in a random horizontal direction.
    engine::Vector3 GetRandomPosition() const;
    // A sphere of radius 2.5 at `position` touches a creature's body.
    static bool IsOccupied(engine::Vector3 position);

    Stage::Cell::Controller* controller = nullptr;
};

}  // namespace Stage::Cell
