#pragma once
// Stage::Cell::CreatureSave: a cell-stage creature: the base's body and colours, and its
// upgrades (at most one entry per upgrade id). This is the record every creature file, built-in
// enemy and shared creature holds.
//
// Upgrades are held by shared pointer so that the editor and the stage can keep a reference to
// one while the array is replaced; copying a creature copies its upgrades.

#include <memory>
#include <vector>

#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_save.h"

namespace Stage::Cell {

class CreatureSave : public Stage::CreatureSave {
public:
    CreatureSave() = default;
    CreatureSave(const CreatureSave& other);
    CreatureSave& operator=(const CreatureSave& other);
    CreatureSave(CreatureSave&&) noexcept = default;
    CreatureSave& operator=(CreatureSave&&) noexcept = default;

    std::unique_ptr<Stage::CreatureSave> Clone() const override { return std::make_unique<CreatureSave>(*this); }
    std::vector<std::shared_ptr<Stage::UpgradeSave>> Upgrades() const override;
    void SetUpgrades(const std::vector<std::shared_ptr<Stage::UpgradeSave>>& upgrades) override;
    std::shared_ptr<Stage::UpgradeSave> CreateUpgrade(std::string id) const override;

    std::vector<std::shared_ptr<UpgradeSave>> upgrades;

protected:
    int UpgradesCount() const override { return static_cast<int>(upgrades.size()); }
    std::shared_ptr<Stage::UpgradeSave> UpgradeAt(int index) const override {
        return upgrades[static_cast<std::size_t>(index)];
    }
    void AppendUpgrade(const std::shared_ptr<Stage::UpgradeSave>& upgrade) override;
    void RemoveUpgradeAt(int index) override { upgrades.erase(upgrades.begin() + index); }
};

}  // namespace Stage::Cell

template <>
struct Data::Describe<Stage::Cell::CreatureSave> {
    static constexpr std::string_view fullName = "Stage.Cell.CreatureSave";
    using Base = Stage::CreatureSave;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("upgrades", &R::upgrades);
    }
};
