/*
 * Handles the object's side of copying, activation, component attachment and destruction, passing
 * the work that affects the tree to its World. Each object keeps the world it was made in, while
 * Create and Instantiate use the current one.
 */
#include "engine/core/scene_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name_) : name(std::move(name_)), world_(&world), transform_(*this) {}

// Takes the name, tag, layer, own active flag and transform of the original. Survival of scene
// loads is not inherited, and activeInHierarchy_ starts false.
SceneObject::SceneObject(World& world, const SceneObject& original)
    : Object(original), name(original.name), tag(original.tag), world_(&world),
      transform_(*this, original.transform_), layer_(original.layer_), activeSelf_(original.activeSelf_),
      survivesSceneLoad_(false) {}

// The reverse walk releases later components before the ones added ahead of them.
SceneObject::~SceneObject() {
    // Components go first, while the object and its transform still exist.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return World::current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " is outside 0..31 on '" + name + "'");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value || destroying_) return;
    // Only the object's own flag changes here; activeInHierarchy_ is left to the world, since it
    // also depends on the parents.
    activeSelf_ = value;
    world_->RefreshActive(*this);
}

Component* SceneObject::AddComponent(std::string_view fullTypeName) {
    auto component = ComponentRegistry::Create(fullTypeName);
    if (!component) return nullptr;
    // Taken before the move, which leaves the unique_ptr empty.
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) { world_->AttachComponent(*this, std::move(component)); }

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_)
        if (c && !c->isDestroying()) out.push_back(c.get());
    return out;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool keepWorld) {
    return World::current().Instantiate(original, parent, keepWorld);
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    SceneObject& copy = World::current().Instantiate(original, parent, false);
    // Applied in world space once the copy exists, so an Awake that runs inside Instantiate still
    // sees the original's local placement under the new parent. The scale stays as copied.
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

void Destroy(SceneObject& object, float delay) { object.world().Destroy(object, delay); }
void Destroy(Component& component, float delay) { component.sceneObject().world().Destroy(component, delay); }
void DestroyImmediate(SceneObject& object) { object.world().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { component.sceneObject().world().DestroyImmediate(component); }

void KeepOnSceneLoad(SceneObject& object) {
    // Scene loads keep or destroy whole root objects, so the mark goes on the topmost ancestor:
    // passing a nested child keeps its entire tree.
    Transform& root = object.transform().root();
    root.sceneObject().survivesSceneLoad_ = true;
}

}  // namespace engine
