/*
 * Adds a collider to the current physics world when it is enabled, removes it when it is disabled
 * or destroyed, and passes on changes of shape and trigger flag. The link is proxy_: while it is
 * null the removals and updates are skipped, so settings can change before the collider is
 * enabled. bounds() needs no registration, as it works from shape() and the transform alone.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (proxy_) proxy_->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (Physics* physics = Physics::current()) physics->world().AddCollider(*this);
}

void Collider::OnDisable() {
    if (proxy_) proxy_->world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (proxy_) proxy_->world->ColliderShapeChanged(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (proxy_) proxy_->world->ColliderTriggerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A registered collider answers with the body its proxy holds; the search up the hierarchy
    // serves unregistered ones.
    if (proxy_) return proxy_->body() ? proxy_->body()->rigidbody : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    const detail::ColliderShape s = shape();
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 abs(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    Bounds box;
    switch (s.kind) {
        case detail::ColliderShape::Kind::Sphere: {
            // The largest axis scale keeps the volume round: scale (1, -3, 2) triples the radius.
            const float r = s.radius * std::max({abs.x, abs.y, abs.z});
            return Bounds(t.TransformPoint(s.center), Vector3(2 * r, 2 * r, 2 * r));
        }
        case detail::ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float r = s.radius * std::max(abs[(axis + 1) % 3], abs[(axis + 2) % 3]);
            // The height includes the caps, so they are taken off: height 4 and radius 0.5 at
            // scale 1 leave 1.5. A capsule shorter than its diameter clamps to 0 and is boxed as a
            // sphere.
            const float half = std::max(0.0f, s.height * abs[axis] * 0.5f - r);
            Vector3 local;
            local[axis] = 1;
            const Vector3 spine = t.rotation() * local * half;
            const Vector3 reach(std::fabs(spine.x) + r, std::fabs(spine.y) + r, std::fabs(spine.z) + r);
            return Bounds(t.TransformPoint(s.center), reach * 2.0f);
        }
        case detail::ColliderShape::Kind::Box: {
            Bounds local(s.center, s.size);
            const Vector3 lo = local.min(), hi = local.max();
            box = Bounds(t.TransformPoint(lo), Vector3());
            // Bits 0, 1 and 2 pick hi over lo on x, y and z, so corner 5 is (hi.x, lo.y, hi.z).
            // Rotation can make any corner the outermost.
            for (int corner = 1; corner < 8; ++corner)
                box.Encapsulate(t.TransformPoint(Vector3(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                                         corner & 4 ? hi.z : lo.z)));
            return box;
        }
        case detail::ColliderShape::Kind::Mesh: {
            if (!s.mesh || s.mesh->vertices.empty()) return Bounds(t.position(), Vector3());
            box = Bounds(t.TransformPoint(s.mesh->vertices.front()), Vector3());
            for (const Vector3& v : s.mesh->vertices) box.Encapsulate(t.TransformPoint(v));
            return box;
        }
    }
    return box;
}

}  // namespace engine
