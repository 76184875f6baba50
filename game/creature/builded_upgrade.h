#pragma once
// BuildedUpgrade: one upgrade as built on one creature: its catalogue entry, its save, and one
// Object per placed copy, each holding the copy's instance and, for a copy off the body's
// mirror plane, the instance of its mirror twin. Later parts reach the instances through it
// (abilities, mouths, the editor's handles).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/creature/upgrade_object_data.h"
#include "game/creature/upgrade_save.h"
#include "game/creature/upgrade_schema.h"

namespace engine {
class AnimationPlayer;
}

namespace Stage {
class StageStock;
}

class BuildedUpgrade {
public:
    // One built instance: its scene object and transform, and its placement.
    class Data {
    public:
        Data(engine::SceneObject& sceneObject_, engine::Transform& transform_, UpgradeObjectData data_)
            : sceneObject(&sceneObject_), transform(&transform_), data(std::move(data_)) {}

        // The animation player of the instance's visible model (its child 0), if it has one.
        engine::AnimationPlayer* Animation() const;

        engine::Ref<engine::SceneObject> sceneObject;
        engine::Ref<engine::Transform> transform;
        UpgradeObjectData data;
    };

    // Called for each instance; `reflection` is true for a mirror twin.
    using ObjectAction = std::function<void(Data& data, bool reflection)>;

    // One placed copy and its mirror twin, if it has one.
    class Object {
    public:
        explicit Object(Data first_) : first(std::move(first_)) {}

        // The copy (reflection false), then the twin (reflection true).
        void ForEach(const ObjectAction& action);

        Data first;
        std::optional<Data> second;
    };

    // `schema` is the stock's catalogue entry for the save's id; CatalogueError when there is none.
    BuildedUpgrade(const Stage::StageStock& stock, std::shared_ptr<Stage::UpgradeSave> save_);

    const std::string& Id() const { return save->id; }
    // An upgrade always has at least one copy.
    Object& FirstObject() { return objects.front(); }
    void AddObject(Object object) { objects.push_back(std::move(object)); }
    // For each object in order: its copy (reflection false), then its twin (reflection true).
    void ForEachObject(const ObjectAction& action);
    // The transforms of every instance, in ForEachObject order.
    std::vector<engine::Transform*> GetTransformList();

    // One per placed copy, in save order.
    std::vector<Object> objects;
    std::shared_ptr<UpgradeSchema> schema;
    std::shared_ptr<Stage::UpgradeSave> save;
};
