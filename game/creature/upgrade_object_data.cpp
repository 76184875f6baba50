/*
 * Builds the placements of upgrade copies, derives the twin of a copy and writes placements onto
 * scene transforms. The size sits in the Common part, which GetReflection hands on by shared
 * pointer, so SetSize on a copy also changes its twin, while position, rotation and sign stay
 * separate. CopySizeTo and CopyToModel both replace a local scale, so the size belongs on the
 * instance and the mirror sign on its model.
 */
#include "game/creature/upgrade_object_data.h"

#include "game/app/float_utils.h"
#include "game/app/math_utils.h"
#include "game/creature/global_creature_data.h"
#include "game/data/number_text.h"

UpgradeObjectData::UpgradeObjectData(int scale_) : scale(scale_) {}

UpgradeObjectData::UpgradeObjectData(std::shared_ptr<Common> common_, engine::Vector3 position_)
    : position(position_), common(std::move(common_)) {}

UpgradeObjectData::UpgradeObjectData(engine::Vector3 position_, float rotY, int size)
    : rotation(0, rotY, 0), position(position_), common(std::make_shared<Common>(size)) {}

UpgradeObjectData::UpgradeObjectData(std::shared_ptr<Common> common_, engine::Vector3 position_, engine::Vector3 rotation_)
    : rotation(rotation_), position(position_), common(std::move(common_)) {}

UpgradeObjectData::UpgradeObjectData(std::shared_ptr<Common> common_, engine::Vector3 position_, engine::Vector3 rotation_,
                                     int scale_)
    : rotation(rotation_), position(position_), scale(scale_), common(std::move(common_)) {}

int UpgradeObjectData::Size() const {
    assert(common && "a placement made from a mirror sign alone has no size");
    return common->size;
}

void UpgradeObjectData::SetSize(int value) {
    assert(common && "a placement made from a mirror sign alone has no size");
    common->size = value;
}

bool UpgradeObjectData::HasReflection() const { return !FloatUtils::IsZero(position.x); }

// Position (2, 1, 3), y angle 30 and sign +1 give (-2, 1, 3), 150 and -1. Reflecting that again
// gives back the first placement.
UpgradeObjectData UpgradeObjectData::GetReflection() const {
    return UpgradeObjectData(common, engine::Vector3(-position.x, position.y, position.z),
                             engine::Vector3(rotation.x, 180.0f - rotation.y, rotation.z), -scale);
}

void UpgradeObjectData::CopySizeTo(float bodyScale, engine::Transform& transform) const {
    const float f = MathUtils::GetSize(static_cast<float>(Size()) * GlobalCreatureData::sizeChangePerSizeLevel) / bodyScale;
    transform.SetLocalScale(engine::Vector3(f, f, f));
}

void UpgradeObjectData::CopyTo(engine::Transform& transform, engine::Transform& model) const {
    transform.SetPosition(position);
    transform.SetRotation(Rotation());
    CopyToModel(model);
}

void UpgradeObjectData::CopyToModel(engine::Transform& model) const {
    // DeltaAngle takes the shortest way round, so an x angle of 360 counts as unturned, just like
    // 0.
    const float s = static_cast<float>(scale);
    // A model turned about its x axis has its length along local y.
    const bool turned = !FloatUtils::IsZero(engine::Mathf::DeltaAngle(0.0f, model.localEulerAngles().x));
    model.SetLocalScale(turned ? engine::Vector3(1, s, 1) : engine::Vector3(1, 1, s));
}

std::string UpgradeObjectData::ToString() const {
    return NumberText::Format(position.x) + ", " + NumberText::Format(position.y) + ", " + NumberText::Format(position.z);
}
