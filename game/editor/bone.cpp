/*
 * Ties a handle to its bone and cancels the bone's z scale: a bone scaled to 2 gives 0.5.
 */
#include "game/editor/bone.h"

#include "engine/core/transform.h"

namespace CreatureEditor {

void Bone::Begin(int newId, engine::Transform& bone) {
    id = newId;
    parent = bone;
}

void Bone::RestoreScale() {
    if (!parent) return;
    const engine::Vector3 own = transform().localScale();
    transform().SetLocalScale({own.x, own.y, 1.0f / parent->localScale().z});
}

}  // namespace CreatureEditor
