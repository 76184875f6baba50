/*
 * Runs a spawner limited by a count and a clock. Begin stores the stage controller before calling
 * OnBegin, because Stock() reads through it when the subclass picks its template. RunUpdate checks
 * both limits, and CreateObject then copies the template and sets the time of the next creation.
 * objectsAmount ties the two ends together: creation raises it, leaving objects lower it, and it
 * decides both whether there is room and how long the next wait is.
 */
#include "game/stage/cell/environment/objects_controller.h"

#include <cassert>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/app/layer.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void ObjectsController::Begin(Controller& controller_) {
    controller = &controller_;
    OnBegin();
}

void ObjectsController::RunUpdate() {
    if (objectsAmount >= maxObjectsAmount) return;
    // newCreation starts at 0, so the first call that finds room creates an object without
    // waiting.
    if (static_cast<float>(engine::Time::timeSinceLevelLoad) < newCreation) return;
    CreateObject();
}

void ObjectsController::CreateObject() {
    const engine::Vector3 position = GetRandomPosition();
    engine::SceneObject& copy = engine::Instantiate(Template(), position, engine::Quaternion::identity);
    ++objectsAmount;
    std::erase_if(objects, [](const engine::Ref<engine::SceneObject>& object) { return !object; });
    objects.emplace_back(&copy);
    // The count already includes the new object. With the default times, the first object sets a
    // wait of 0.8 + 0.25 * 1 = 1.05 s and the fourth one of 0.8 + 0.25 * 4 = 1.8 s.
    newCreation = static_cast<float>(engine::Time::timeSinceLevelLoad) + timeBetweenObjectsCreation +
                  additionaltimeBetweenObjectsCreation * static_cast<float>(objectsAmount);
    OnCreateObject(copy, position);
}

const engine::SceneObject& ObjectsController::Template() const {
    // A non-empty template list takes precedence over template_, which is then not read.
    if (templatesAmount > 0) return *templates[static_cast<std::size_t>(engine::Random::Range(0, templatesAmount))];
    assert(template_ && "an objects controller runs without a template");
    return *template_;
}

void ObjectsController::OnCreateObject(engine::SceneObject& object, engine::Vector3 position) {
    (void)object;
    (void)position;
}

void ObjectsController::DeleteObject(engine::SceneObject& object) {
    // Hidden at once, so that the other colliders of the object that leave in the same step, or
    // a pop in the same step, do not count it out again.
    if (object.isDestroying() || !object.activeSelf()) return;
    // The place is free from this moment, but a replacement still waits for newCreation, which is
    // not moved here.
    --objectsAmount;
    object.SetActive(false);
    engine::Destroy(object);
}

void ObjectsController::PrepareTemplate(const engine::SceneObject& original) {
    engine::Transform* container = transform().Find("Container");
    if (!container) {
        // The container is switched off before the copy goes under it, so that the template does
        // not act as a live object of the stage. A later call finds it by name and reuses it.
        engine::SceneObject& made = engine::SceneObject::Create("Container", &transform());
        made.SetActive(false);
        container = &made.transform();
    }
    template_ = &engine::Instantiate(original, container);
}

void ObjectsController::SetTemplates(std::vector<engine::Ref<engine::SceneObject>> array) {
    // The size is read before the move, which may leave the array empty.
    templatesAmount = static_cast<int>(array.size());
    templates = std::move(array);
}

Stage::Cell::Stock& ObjectsController::Stock() const { return *controller->stock; }

void ObjectsController::OnCopied(const engine::CloneMap& clones) { controller = clones.Remap(controller); }

}  // namespace Stage::Cell
