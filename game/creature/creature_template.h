#pragma once
// Stage::CreatureTemplate: the component on a stage's creature template object that joins the
// template's parts (its scene object, body, collider) to a new creature and finishes the
// creature from its built model. BuildedCreatures calls Begin before the model is built and End
// once it is; End removes the template component from the creature's object.

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

class CreatureBuilder;

namespace Stage {

class CreatureTemplate : public engine::Behaviour {
public:
    // Hands the template's parts to the new creature.
    virtual void Begin(engine::Component& creature) = 0;
    // Finishes the creature from the built model, then removes this component.
    virtual void End(CreatureBuilder& builder) = 0;
};

}  // namespace Stage
