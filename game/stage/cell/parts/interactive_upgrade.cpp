/*
 * Finds the part that belongs to a collider, and switches a part's trigger on and off as its
 * creature becomes active or inactive.
 */
#include "game/stage/cell/parts/interactive_upgrade.h"

#include "engine/core/scene_object.h"

namespace Stage::Cell {

InteractiveUpgrade* InteractiveUpgrade::TryGet(const engine::Collider& collider) {
    return collider.sceneObject().GetComponent<InteractiveUpgrade>();
}

void InteractiveUpgrade::Awake() {
    // A collider set beforehand is kept.
    if (!collider) collider = GetComponent<engine::Collider>();
}

void InteractiveUpgrade::OnActiveCreature() {
    if (collider) collider->SetEnabled(true);
}

void InteractiveUpgrade::OnDeactiveCreature() {
    if (collider) collider->SetEnabled(false);
}

}  // namespace Stage::Cell
