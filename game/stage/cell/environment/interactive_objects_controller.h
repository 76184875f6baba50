#pragma once
// InteractiveObjectsController<T>: a spawner of objects whose scene object carries the
// behaviour T. The spawner sits on the map's objects object, whose trigger volume travels with
// the player: an object of T whose collider leaves that volume has drifted out of range and is
// deleted.

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/environment/objects_controller.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

template <class T>
class InteractiveObjectsController : public ObjectsController {
public:
    // How far the direction toward the player is scattered, in degrees.
    static constexpr float movementVariation = 90;

    using ObjectsController::DeleteObject;

    // --- objects ---
    void OnCreateObject(engine::SceneObject& object, engine::Vector3 position) override {
        if (T* obj = object.GetComponent<T>()) OnCreateObject(*obj, position);
    }
    virtual void OnCreateObject(T& obj, engine::Vector3 position) {
        (void)obj;
        (void)position;
    }
    // Through the base (counted out, destroyed), then OnDeleteObject.
    void DeleteObject(T& obj) {
        ObjectsController::DeleteObject(obj.sceneObject());
        OnDeleteObject(obj);
    }
    virtual void OnDeleteObject(T& obj) { (void)obj; }

    // From `position` toward the player, scattered, of unit length.
    engine::Vector3 GetMovementDirection(engine::Vector3 position) const {
        const engine::Vector3 toPlayer = controller->player->transform().position() - position;
        return RandomUtils::AddVariation(toPlayer, movementVariation).normalized();
    }

protected:
    void OnTriggerExit(engine::Collider& other) override {
        T* obj = Find(other);
        if (obj && !obj->sceneObject().isDestroying() && obj->sceneObject().activeSelf()) DeleteObject(*obj);
    }

private:
    // The T of the collider's own object, or of the object of the body it belongs to (an object
    // made of several colliders under one body).
    static T* Find(const engine::Collider& collider) {
        if (T* obj = collider.sceneObject().GetComponent<T>()) return obj;
        engine::Rigidbody* body = collider.attachedRigidbody();
        return body ? body->sceneObject().GetComponent<T>() : nullptr;
    }
};

}  // namespace Stage::Cell
