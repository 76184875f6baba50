#pragma once
// SeaWeed: a patch of weed that halves the speed of every creature collider inside it, and
// gives the speed back as each leaves. Weeds stack: two overlapping weeds leave a quarter.

#include <vector>

#include "engine/core/ref.h"
#include "game/stage/cell/environment/interactive_object.h"

namespace Stage::Cell {

class Creature;

class SeaWeed : public InteractiveObject {
    ENGINE_COMPONENT(SeaWeed)
public:
    static constexpr float slowValue = 0.5f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A weed that goes (deleted out of range, the stage unloaded) while creatures are inside
    // hears no exits: it gives them their speed back itself.
    void OnDisable() override;

private:
    // One entry per creature collider inside, as slowed.
    std::vector<engine::Ref<Creature>> slowed_;
};

}  // namespace Stage::Cell
