#pragma once
// Stage::UpgradeSave: the saved form of one upgrade (a kind of body part) of a creature, with
// the places where its copies sit. The stage-independent base; every stored upgrade is a
// Stage::Cell::UpgradeSave.

#include <string>
#include <string_view>
#include <vector>

#include "game/creature/upgrade_object_data.h"
#include "game/data/type_info.h"

namespace Stage {

class UpgradeSave {
public:
    // One placed copy, the stage-independent part.
    class ObjectData {
    public:
        virtual ~ObjectData() = default;

        // The size level of this copy.
        int size = 0;

    protected:
        ObjectData() = default;
        explicit ObjectData(int size_) : size(size_) {}
        ObjectData(const ObjectData&) = default;
        ObjectData& operator=(const ObjectData&) = default;
    };

    virtual ~UpgradeSave() = default;

    // --- placed copies ---
    virtual std::vector<const ObjectData*> Objects() const = 0;
    virtual int ObjectsCount() const = 0;
    // Appends a copy made from the placement.
    virtual void AddObjectData(const UpgradeObjectData& data) = 0;
    // Removes the first copy equal to one made from the placement (the same position).
    virtual void RemoveObjectData(const UpgradeObjectData& data) = 0;
    virtual void RemoveObjectDataAt(int index) = 0;
    void UpdateObjectData(const UpgradeObjectData& old, const UpgradeObjectData& updated) {
        RemoveObjectData(old);
        AddObjectData(updated);
    }

    // Upgrades are equal when their ids are.
    bool operator==(const UpgradeSave& other) const { return id == other.id; }

    // The name of the upgrade's catalogue entry and of its model template.
    std::string id;

protected:
    UpgradeSave() = default;
    explicit UpgradeSave(std::string id_) : id(std::move(id_)) {}
    UpgradeSave(const UpgradeSave&) = default;
    UpgradeSave& operator=(const UpgradeSave&) = default;
};

}  // namespace Stage

template <>
struct std::hash<Stage::UpgradeSave> {
    std::size_t operator()(const Stage::UpgradeSave& u) const noexcept { return std::hash<std::string>{}(u.id); }
};

template <>
struct Data::Describe<Stage::UpgradeSave> {
    static constexpr std::string_view fullName = "Stage.UpgradeSave";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("id", &R::id);
    }
};

template <>
struct Data::Describe<Stage::UpgradeSave::ObjectData> {
    static constexpr std::string_view fullName = "Stage.UpgradeSave+ObjectData";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("size", &R::size);
    }
};
