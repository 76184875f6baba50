#pragma once
// ObjectsController: a spawner of one kind of environment object that the map runs every frame
// while the stage plays. It places a copy of its template at a free random place 20 units from
// the player (AnyObjectController), at a steady pace that slows with every object alive, up to a small maximum.
// Objects leave through DeleteObject (the spawner destroys them) or RemoveObject (they went
// away by themselves).

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "game/stage/cell/any_object_controller.h"

namespace Stage::Cell {

class Controller;
class Stock;

class ObjectsController : public AnyObjectController {
public:
    // --- life ---
    void Begin(Controller& controller_);
    // The subclass chooses its template (PrepareTemplate, SetTemplates or straight from the stock).
    virtual void OnBegin() = 0;
    // One object more when there is room for it and its time has come.
    void RunUpdate();

    // --- objects ---
    // After an object is made at `position`; nothing here.
    virtual void OnCreateObject(engine::SceneObject& object, engine::Vector3 position);
    // Counted out and destroyed. An object already on its way out counts once.
    virtual void DeleteObject(engine::SceneObject& object);
    // Counted out: the object went away by itself.
    void RemoveObject() { --objectsAmount; }

    // --- templates ---
    // `template_` = a copy of `original` under the controller's child "Container".
    void PrepareTemplate(const engine::SceneObject& original);
    void SetTemplates(std::vector<engine::Ref<engine::SceneObject>> array);
    Stage::Cell::Stock& Stock() const;

    engine::Ref<engine::SceneObject> template_;
    std::vector<engine::Ref<engine::SceneObject>> templates;
    int templatesAmount = 0;
    int maxObjectsAmount = 4;
    float timeBetweenObjectsCreation = 0.8f;
    float additionaltimeBetweenObjectsCreation = 0.25f;
    // Time since the scene was loaded at which the next object may appear.
    float newCreation = 0;
    int objectsAmount = 0;
    // The objects it made, for those who look around (a player's policy); an entry reads as
    // empty once its object is destroyed, and empty entries are dropped as new objects come.
    std::vector<engine::Ref<engine::SceneObject>> objects;

protected:
    void OnCopied(const engine::CloneMap& clones) override;

private:
    const engine::SceneObject& Template() const;
    void CreateObject();
};

}  // namespace Stage::Cell
