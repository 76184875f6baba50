#pragma once
// UpgradeObjectData: the placement of one built copy of an upgrade while the creature is built at
// the world origin: position, Euler rotation, mirror sign and size level. Coordinates: the
// horizontal x-z plane, y up, the mirror plane x = 0, the head end towards +z; degrees.
//
// A copy off the mirror plane has a twin: position (-x, y, z), rotation (x, 180 - y, z) and the
// opposite mirror sign applied to its model's local z (or local y for a model turned about its
// x axis). A copy and its twin share one Common part, so that a size change of one is a size
// change of both.

#include <cassert>
#include <memory>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/math.h"

class UpgradeObjectData {
public:
    struct Common {
        Common() = default;
        explicit Common(int size_) : size(size_) {}
        int size = 0;
    };

    // --- construction ---
    // The mirror sign only: position and rotation zero, no common part.
    explicit UpgradeObjectData(int scale);
    UpgradeObjectData(std::shared_ptr<Common> common, engine::Vector3 position);
    // A copy loaded from a save: rotation (0, rotY, 0), sign +1, a new common part.
    UpgradeObjectData(engine::Vector3 position, float rotY, int size);
    UpgradeObjectData(std::shared_ptr<Common> common, engine::Vector3 position, engine::Vector3 rotation);
    UpgradeObjectData(std::shared_ptr<Common> common, engine::Vector3 position, engine::Vector3 rotation, int scale);

    // --- placement ---
    int Size() const;
    void SetSize(int value);
    engine::Vector3 Position() const { return position; }
    void SetPosition(engine::Vector3 value) { position = value; }
    // From the Euler angles, applied about z, then x, then y.
    engine::Quaternion Rotation() const { return engine::Quaternion::Euler(rotation); }
    int Scale() const { return scale; }
    const std::shared_ptr<Common>& GetCommon() const { return common; }

    // --- mirroring ---
    // Off the mirror plane (|x| at least 0.001): the copy gets a twin.
    bool HasReflection() const;
    bool IsReflection() const { return scale < 0; }
    UpgradeObjectData GetReflection() const;

    // --- applying to scene objects ---
    void CopySizeTo(engine::Transform& transform) const { CopySizeTo(1.0f, transform); }
    // Local scale GetSize(size x 0.1) / bodyScale: one size level up is 10 % larger whatever the
    // body's own scale.
    void CopySizeTo(float bodyScale, engine::Transform& transform) const;
    // The same on a built copy's instance and its twin's (a BuildedUpgrade::Object).
    template <class BuildedObject>
        requires requires(BuildedObject& o) {
            o.first.transform;
            o.second.has_value();
        }
    void CopySizeTo(float bodyScale, BuildedObject& object) const {
        if (object.first.transform) CopySizeTo(bodyScale, *object.first.transform);
        if (object.second && object.second->transform) CopySizeTo(bodyScale, *object.second->transform);
    }
    void CopyTo(engine::Transform& transform, engine::Transform& model) const;
    void CopyToModel(engine::Transform& model) const;
    // The capsule's centre z takes the mirror sign. Capsule: center() and SetCenter(Vector3).
    template <class Capsule>
    void CopyTo(Capsule& capsule) const {
        engine::Vector3 c = capsule.center();
        c.z *= static_cast<float>(scale);
        capsule.SetCenter(c);
    }
    template <class Capsule>
    static void SetReflected(Capsule& capsule) {
        engine::Vector3 c = capsule.center();
        c.z = -c.z;
        capsule.SetCenter(c);
    }

    // "x, y, z" of the position.
    std::string ToString() const;

    engine::Vector3 rotation;

private:
    engine::Vector3 position;
    int scale = 1;
    std::shared_ptr<Common> common;
};
