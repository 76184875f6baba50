/*
 * A press is tested against the upgrade layer, and the object hit goes to the control to be
 * changed; a miss, or a collider without an UpgradeObject, picks up nothing.
 */
#include "game/editor/picking_upgrades.h"

#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/core/scene_object.h"
#include "game/app/layer.h"
#include "game/editor/control.h"
#include "game/editor/upgrade_object.h"
#include "game/input/pointer.h"

namespace CreatureEditor {

void PickingUpgrades::OnPointerDown(Pointer& pointer) {
    engine::RaycastHit hit;
    if (!pointer.GetHit(hit, Layer::upgrade) || !hit.collider) return;
    if (auto* upgradeObject = hit.collider->sceneObject().GetComponent<UpgradeObject>()) control.AddChangingUpgrade(*upgradeObject);
}

}  // namespace CreatureEditor
