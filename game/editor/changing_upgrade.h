#pragma once
// ChangingUpgrade: one drag of an upgrade object, from the press that made it to the release.
// A new object comes from the upgrades list; a placed one is picked up off the body. Two
// previews follow the pointer: the object, always on the +x side, and its mirror twin. Where
// the object would touch only its own twin it goes onto the midline alone. On release the
// object is stored and built, or, when it has no valid place, a new one is dropped and a
// picked-up one removed and refunded. A release within 0.2 s of picking up is a tap: the object
// stays and its size panel opens.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/creature/upgrade_info.h"
#include "game/creature/upgrade_object_data.h"
#include "game/input/control_action.h"

class BodyBuilder;
class UpgradesBuilder;
namespace engine {
class CapsuleCollider;
}

namespace CreatureEditor {

class Controller;
class UpgradeObject;

class ChangingUpgrade : public ControlAction {
public:
    enum class OverlapsType { None = 0, Other = 1, Unknown = 2 };

    // The hold before a picked-up object follows the pointer, in seconds.
    static constexpr float pickUpDelay = 0.2f;

    // Counts frame time up to a duration; runs `onElapse` when it gets there.
    class Timer {
    public:
        explicit Timer(float duration_, std::function<void()> onElapse_ = {})
            : duration(duration_), onElapse(std::move(onElapse_)) {}
        // True once elapsed; otherwise adds the frame time, runs onElapse if that reaches the
        // duration, and answers false (also on the frame it elapses).
        bool Elapsed();

        float duration;
        std::function<void()> onElapse;
        float elapsedTime = 0;
    };

    // One preview: a fresh copy of the upgrade's template made into a container on the upgrade
    // layer, with its capsule and its visible model.
    class ObjectData {
    public:
        ObjectData(engine::SceneObject& object, const UpgradeInfo& info);
        ObjectData(const ObjectData&) = delete;
        ObjectData& operator=(const ObjectData&) = delete;

        // Moves and turns the preview, mirrors its model, keeps the data.
        void SetData(const UpgradeObjectData& value);
        // Scales the preview for its data's size level at body scale 1.
        void SetSize();
        // Shows or hides the model only; the container and its capsule stay.
        void SetVisibility(bool value);
        // The capsule on the preview against the upgrade layer: None, Other (only the twin) or
        // Unknown (anything else).
        OverlapsType Overlaps() const;
        void Delete();

        engine::Ref<engine::SceneObject> sceneObject_;
        engine::Ref<engine::Transform> transform_;
        engine::Ref<engine::CapsuleCollider> collider;
        engine::Ref<engine::SceneObject> model;
        engine::Ref<engine::Transform> modelTransform;
        bool visible = false;
        std::optional<UpgradeObjectData> data;
        UpgradeInfo::Box box;
        ObjectData* other = nullptr;
    };

    // How a pointer position becomes a place on the body.
    class PlacementType {
    public:
        explicit PlacementType(ChangingUpgrade& controller_) : controller(controller_) {}
        virtual ~PlacementType() = default;
        // (0, 0, 0) when no body surface is found.
        virtual engine::Vector3 GetPoint(engine::Vector3 original, bool overlapsOther) = 0;
        virtual engine::Vector3 GetRotation() = 0;
        virtual void OnEnd() = 0;

        ChangingUpgrade& controller;
    };

    // On the body's surface, facing away from it: along the flank, round the rounded ends, or at
    // the head or tail tip on the midline.
    class Side : public PlacementType {
    public:
        explicit Side(ChangingUpgrade& controller);
        ~Side() override;
        engine::Vector3 GetPoint(engine::Vector3 original, bool overlapsOther) override;
        engine::Vector3 GetRotation() override;
        void OnEnd() override;

        BodyBuilder& bodyBuilder;
        // The probe ("Temp"), placed at the last ray's start and looking along it.
        engine::Ref<engine::Transform> transform_;
        float halfUpgradeWith = 0;
        float upgradeWitdh = 0;
    };

    // Over the body, at height 1, unturned.
    class Over : public PlacementType {
    public:
        explicit Over(ChangingUpgrade& controller);
        engine::Vector3 GetPoint(engine::Vector3 original, bool overlapsOther) override;
        engine::Vector3 GetRotation() override { return {0, 0, 0}; }
        void OnEnd() override { side.OnEnd(); }

        Side side;
    };

    // A new object of that upgrade, from the list.
    ChangingUpgrade(Controller& controller, const std::string& upgradeName);
    // A placed object picked up.
    ChangingUpgrade(Controller& controller, UpgradeObject& upgradeObject);
    ~ChangingUpgrade() override;

    void OnPointer(Pointer& pointer) override;
    void OnPointerUp(Pointer& pointer) override;
    void OnEnd() override;

    // A picked-up object (rather than a new one).
    bool Exists() const { return oldUpgradeObjectData.has_value(); }

    Controller& controller;
    std::shared_ptr<UpgradeInfo> upgradeInfo;
    UpgradesBuilder& upgradesBuilder;
    std::unique_ptr<PlacementType> placementType;
    std::shared_ptr<UpgradeObjectData::Common> commonData;
    std::unique_ptr<ObjectData> obj1, obj2;
    bool hasEnoughDNA = false;
    Timer timer;
    std::optional<UpgradeObjectData> oldUpgradeObjectData;

private:
    void Prepare(const std::string& upgradeName, bool visible, bool twinVisible);
    void Place();
    void Remove();
    bool ended_ = false;
};

}  // namespace CreatureEditor
