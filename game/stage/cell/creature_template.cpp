/*
 * Gives a new creature its rigidbody and capsule, then shapes the capsule from the bounds of the
 * finished body. Begin must run before End, which needs the capsule found there; End destroys the
 * component, so one instance serves one build.
 */
#include "game/stage/cell/creature_template.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/creature/body_builder.h"
#include "game/creature/creature_builder.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void CreatureTemplate::Begin(engine::Component& component) {
    auto* bound = dynamic_cast<Creature*>(&component);
    assert(bound && "a cell-stage creature template builds only cell creatures");
    if (!capsuleCollider) capsuleCollider = GetComponent<engine::CapsuleCollider>();
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
    creature = bound;
    bound->rigidbody = rigidbody;
    bound->mainCollider = engine::Ref<engine::Collider>(capsuleCollider.get());
}

void CreatureTemplate::End(CreatureBuilder& creatureBuilder) {
    engine::SkinnedMeshRenderer* renderer = creatureBuilder.Renderer();
    assert(renderer && capsuleCollider && "a creature needs its body renderer and its capsule");
    const engine::Bounds bounds = renderer->bounds();
    const float length = bounds.size().z;
    const float radius = bounds.extents.x * creatureBuilder.bodyBuilder->AverageBoneScale();
    engine::CapsuleCollider& capsule = *capsuleCollider;
    // Either branch keeps the height at least twice the radius. With length 4 and radius 3, the
    // capsule turns to the X axis with height 6 and radius 2.
    if (radius > length / 2) {
        // Wider than long: the capsule lies across the body.
        capsule.SetDirection(engine::CapsuleCollider::XAxis);
        capsule.SetHeight(2 * radius);
        capsule.SetRadius(length / 2);
    } else {
        capsule.SetHeight(length);
        capsule.SetRadius(radius);
    }
    // The bounds are in world space, while the capsule's centre is local to its object.
    capsule.SetCenter(capsule.transform().InverseTransformPoint(bounds.center));
    engine::DestroyImmediate(*this);
}

}  // namespace Stage::Cell
