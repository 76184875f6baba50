/*
 * Reduces bounds to a radius, a height along z and a centre, then carries the two end points
 * through a transform.
 */
#include "game/creature/upgrade_info.h"

namespace CreatureEditor {

// Size (2, 5, 4) gives radius 1 and height 4, with ends at z -2 and +2 from the centre; y is not
// read.
UpgradeInfo::Box::Box(const engine::Bounds& bounds)
    : radius(bounds.size().x * 0.5f), height(bounds.size().z), center(bounds.center) {}

engine::Vector3 UpgradeInfo::Box::GetPoint0(const engine::Transform& transform) const {
    return transform.TransformPoint(center + engine::Vector3(0, 0, -height * 0.5f));
}

engine::Vector3 UpgradeInfo::Box::GetPoint1(const engine::Transform& transform) const {
    return transform.TransformPoint(center + engine::Vector3(0, 0, height * 0.5f));
}

}  // namespace CreatureEditor
