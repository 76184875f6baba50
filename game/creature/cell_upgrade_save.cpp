/*
 * Converts between a full 3D placement and the compact form kept in a save, and edits the list of
 * placed copies. Adding and removing go through the same rounding constructor, so a copy can be
 * found again by position from the placement it was made from.
 */
#include "game/creature/cell_upgrade_save.h"

#include <algorithm>
#include <cassert>

#include "game/app/math_utils.h"

namespace Stage::Cell {

namespace {
constexpr float fullTurn = 360.0f;
// The limit distance of 0.00001 squared, far below the 0.01 step of rounded positions.
constexpr float samePositionSquaredDistance = 1e-10f;
}  // namespace

UpgradeSave::ObjectData::ObjectData(const UpgradeObjectData& data) : Stage::UpgradeSave::ObjectData(data.Size()) {
    // For example, -30 becomes 330, while 359.97 is rounded to 360.0 and then set to 0 below.
    float angle = engine::Mathf::Repeat(data.rotation.y, fullTurn);
    angle = MathUtils::Round(angle, 1);
    // Rounding can carry the last tenth up to a full turn, which is the same as none.
    if (angle >= fullTurn) angle -= fullTurn;
    rotY = angle;
    const engine::Vector3 p = data.Position();
    position = engine::Vector2(MathUtils::Round(p.x, 2), MathUtils::Round(p.z, 2));
}

UpgradeObjectData UpgradeSave::ObjectData::ToUpgradeObjectData() const {
    return UpgradeObjectData(engine::Vector3(position.x, 0, position.y), rotY, size);
}

bool UpgradeSave::ObjectData::operator==(const ObjectData& other) const {
    return (position - other.position).sqrMagnitude() < samePositionSquaredDistance;
}

// The pointers lead into the objects vector, so use them only until the next copy is added or
// removed.
std::vector<const Stage::UpgradeSave::ObjectData*> UpgradeSave::Objects() const {
    std::vector<const Stage::UpgradeSave::ObjectData*> result;
    result.reserve(objects.size());
    for (const ObjectData& o : objects) result.push_back(&o);
    return result;
}

void UpgradeSave::AddObjectData(const UpgradeObjectData& data) { objects.emplace_back(data); }

void UpgradeSave::RemoveObjectData(const UpgradeObjectData& data) {
    // A placement at x = 1.234 was stored as 1.23, so the probe must be rounded the same way to
    // match. Only the first copy at that position goes, and without a match nothing changes.
    const ObjectData probe(data);
    auto it = std::find(objects.begin(), objects.end(), probe);
    if (it != objects.end()) objects.erase(it);
}

void UpgradeSave::RemoveObjectDataAt(int index) {
    assert(index >= 0 && index < ObjectsCount());
    objects.erase(objects.begin() + index);
}

}  // namespace Stage::Cell
