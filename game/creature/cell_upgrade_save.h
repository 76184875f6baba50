#pragma once
// Stage::Cell::UpgradeSave: an upgrade of a cell-stage creature: its level and its placed copies.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/creature/upgrade_save.h"
#include "game/data/engine_types.h"

namespace Stage::Cell {

class UpgradeSave : public Stage::UpgradeSave {
public:
    // One placed copy: its rotation about the vertical axis (degrees in [0, 360), one decimal)
    // and its position in the body's horizontal plane (x lateral, x = 0 the mirror axis; y along
    // the body, the 3D z axis; two decimals each).
    class ObjectData : public Stage::UpgradeSave::ObjectData {
    public:
        ObjectData() = default;
        // From a placement: its size, its rotation about y wrapped into [0, 360) and rounded to
        // one decimal, its x and z rounded to two decimals (halves to even).
        explicit ObjectData(const UpgradeObjectData& data);
        // A placement at (x, 0, y) with rotation (0, rotY, 0), sign 1 and a fresh common part.
        UpgradeObjectData ToUpgradeObjectData() const;

        // Copies are equal when their positions are closer than 0.00001; size and rotation do
        // not matter.
        bool operator==(const ObjectData& other) const;

        float rotY = 0;
        engine::Vector2 position;
    };

    UpgradeSave() = default;
    explicit UpgradeSave(std::string id_) : Stage::UpgradeSave(std::move(id_)) {}

    // --- placed copies ---
    std::vector<const Stage::UpgradeSave::ObjectData*> Objects() const override;
    int ObjectsCount() const override { return static_cast<int>(objects.size()); }
    void AddObjectData(const UpgradeObjectData& data) override;
    void RemoveObjectData(const UpgradeObjectData& data) override;
    void RemoveObjectDataAt(int index) override;

    // The upgrade level, 0 to 3.
    int level = 0;
    std::vector<ObjectData> objects;
};

}  // namespace Stage::Cell

template <>
struct std::hash<Stage::Cell::UpgradeSave::ObjectData> {
    std::size_t operator()(const Stage::Cell::UpgradeSave::ObjectData& o) const noexcept {
        const std::size_t hx = std::hash<float>{}(o.position.x);
        return hx ^ (std::hash<float>{}(o.position.y) + 0x9e3779b97f4a7c15ull + (hx << 6) + (hx >> 2));
    }
};

template <>
struct Data::Describe<Stage::Cell::UpgradeSave> {
    static constexpr std::string_view fullName = "Stage.Cell.UpgradeSave";
    using Base = Stage::UpgradeSave;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("level", &R::level);
        f.Add("objects", &R::objects);
    }
};

template <>
struct Data::Describe<Stage::Cell::UpgradeSave::ObjectData> {
    static constexpr std::string_view fullName = "Stage.Cell.UpgradeSave+ObjectData";
    using Base = Stage::UpgradeSave::ObjectData;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("rotY", &R::rotY);
        f.Add("position", &R::position);
    }
};
