#pragma once
// CreatureEditor::UpgradeInfo: the editor's view of one catalogue entry: the schema and the box
// (a capsule along the copy's local z axis) that marks one copy's space on the body.

#include <cassert>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/creature/upgrade_schema.h"

namespace CreatureEditor {

// What the cost operations need of the editor's controller: its DNA points, paying and
// refunding them, and whether the edited creature has an upgrade.
template <class C>
concept DnaAccount = requires(C& c, const C& cc, int value, std::string_view id) {
    { cc.DNA() } -> std::convertible_to<int>;
    c.Pay(value);
    c.Refund(value);
    { cc.HasUpgrade(id) } -> std::convertible_to<bool>;
};

class UpgradeInfo {
public:
    struct Box {
        Box() = default;
        Box(float radius_, float height_, engine::Vector3 center_) : radius(radius_), height(height_), center(center_) {}
        // From world-space bounds (those of the first renderer of the copy's model): radius half
        // the x size, height the z size, centre the bounds' centre.
        explicit Box(const engine::Bounds& bounds);
        template <class Renderer>
        static Box FromFirstRenderer(const engine::SceneObject& object) {
            const Renderer* renderer = object.GetComponentInChildren<Renderer>(true);
            assert(renderer && "the model has no renderer");
            return Box(renderer->bounds());
        }
        // From an existing capsule (center(), radius(), height()).
        template <class Capsule>
        static Box FromCapsule(const Capsule& capsule) {
            return Box(capsule.radius(), capsule.height(), capsule.center());
        }
        // The capsule lies along local z with the box's radius, height and centre.
        template <class Capsule>
        void CopyTo(Capsule& capsule) const {
            capsule.SetDirection(2);
            capsule.SetRadius(radius);
            capsule.SetHeight(height);
            capsule.SetCenter(center);
        }
        bool IsSphere() const { return radius > height; }
        // The back and front ends of the capsule's axis in world space.
        engine::Vector3 GetPoint0(const engine::Transform& transform) const;
        engine::Vector3 GetPoint1(const engine::Transform& transform) const;

        float radius = 0;
        float height = 0;
        engine::Vector3 center;
    };

    const std::string& Id() const { return name; }

    // --- costs ---
    int GetCost() const { return schema->dna; }
    // 0 for a one-time purchase the creature already has; the schema's dna otherwise.
    int GetCost(bool hasUpgrade) const { return schema->oneTimePurchase && hasUpgrade ? 0 : schema->dna; }
    template <DnaAccount C>
    int GetCost(const C& controller) const {
        return GetCost(controller.HasUpgrade(Id()));
    }
    template <DnaAccount C>
    bool HasEnough(const C& controller) const {
        return controller.DNA() >= schema->dna;
    }
    // `added`: the copy created the upgrade. A one-time purchase is paid with its first copy only.
    template <DnaAccount C>
    void Pay(C& controller, bool added) const {
        if (!schema->oneTimePurchase || added) controller.Pay(schema->dna);
    }
    // `removed`: the copy's removal removed the upgrade. A one-time purchase is refunded with its
    // last copy only.
    template <DnaAccount C>
    void Refund(C& controller, bool removed) const {
        if (!schema->oneTimePurchase || removed) controller.Refund(schema->dna);
    }

    // The asset's name, the schema's id.
    std::string name;
    std::shared_ptr<UpgradeSchema> schema;
    Box box;
};

}  // namespace CreatureEditor
