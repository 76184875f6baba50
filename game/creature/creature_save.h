#pragma once
// Stage::CreatureSave: everything that defines a creature apart from its body parts' kind: the
// chain of bones and their sizes, the pattern texture and the two colours. The
// stage-independent base; every stored creature is a Stage::Cell::CreatureSave.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "game/creature/upgrade_object_data.h"
#include "game/creature/upgrade_save.h"
#include "game/data/engine_types.h"
#include "game/data/type_info.h"

namespace Stage {

class CreatureSave {
public:
    virtual ~CreatureSave() = default;
    // A copy of the stage's kind, with copies of its upgrades.
    virtual std::unique_ptr<CreatureSave> Clone() const = 0;

    // --- body ---
    // bonesAmount / 2: 0 for one bone ... 4 for nine; selects the body model.
    int BodyId() const { return bonesAmount / 2; }
    float ExtraBodySize() const;
    // Thicker bones make the whole model slightly smaller: GetSize(k x mean size x 0.1 x -0.25),
    // k = 2 for a one-bone body, else 1.
    float BodyScale() const;
    // The chain changes by two bones at one end, so that the count stays odd.
    void AddHeadBone();
    void RemoveHeadBone();
    void AddTailBone();
    void RemoveTailBone();

    // --- upgrades ---
    virtual std::vector<std::shared_ptr<UpgradeSave>> Upgrades() const = 0;
    // Replaces the upgrades; the cell stage's creature takes each as a Stage::Cell::UpgradeSave.
    virtual void SetUpgrades(const std::vector<std::shared_ptr<UpgradeSave>>& upgrades) = 0;
    bool HasUpgrades() const { return UpgradesCount() > 0; }
    bool HasUpgrade(std::string_view id) const { return IndexOf(id) >= 0; }
    // The first upgrade with that id, or none.
    std::shared_ptr<UpgradeSave> GetUpgrade(std::string_view id) const;
    // A new empty upgrade of the stage's kind with that id (not added).
    virtual std::shared_ptr<UpgradeSave> CreateUpgrade(std::string id) const = 0;
    // Adds a placed copy to the upgrade with that id, creating the upgrade when there is none;
    // true when the upgrade was new.
    bool AddUpgradeObject(std::string_view id, const UpgradeObjectData& data);
    // Removes the copy equal to `data`; true when that removed the whole upgrade.
    bool RemoveUpgradeObject(std::string_view id, const UpgradeObjectData& data);
    // Removes a copy at a uniformly random index; true when that removed the whole upgrade.
    bool RemoveRandomUpgradeObject(std::string_view id);
    void RemoveUpgrade(std::string_view id);
    // Removes the copy equal to `old`, then appends `updated`.
    void UpdateUpgradeObjectData(std::string_view upgradeId, const UpgradeObjectData& old, const UpgradeObjectData& updated);
    void UpdateUpgradeObjectData(std::string_view upgradeId, const UpgradeObjectData& data) {
        UpdateUpgradeObjectData(upgradeId, data, data);
    }

    // Format version of the creature; always 0.
    int appVersion = 0;
    // Bones of the body chain; always odd (1, 3, 5, 7, 9).
    int bonesAmount = 1;
    // Size level of each bone from the head end; 0 is neutral, positive thicker.
    std::vector<float> bonesSizes{0.0f};
    // Index of the pattern texture.
    int texture = 0;
    // Primary and secondary colour.
    std::vector<engine::Color32> colors{engine::Color32(255, 0, 0, 255), engine::Color32(255, 235, 4, 255)};

protected:
    CreatureSave() = default;
    CreatureSave(const CreatureSave&) = default;
    CreatureSave& operator=(const CreatureSave&) = default;

    // --- the stage's upgrade array ---
    virtual int UpgradesCount() const = 0;
    virtual std::shared_ptr<UpgradeSave> UpgradeAt(int index) const = 0;
    virtual void AppendUpgrade(const std::shared_ptr<UpgradeSave>& upgrade) = 0;
    virtual void RemoveUpgradeAt(int index) = 0;

private:
    int IndexOf(std::string_view id) const;
    // An upgrade without copies leaves the creature: true when it was removed.
    bool TryRemoveUpgrade(const std::shared_ptr<UpgradeSave>& upgrade);
    void ChangeSkeleton(int change, int start, int endOffset, int targetOffset, int sourceOffset);
};

}  // namespace Stage

template <>
struct Data::Describe<Stage::CreatureSave> {
    static constexpr std::string_view fullName = "Stage.CreatureSave";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("appVersion", &R::appVersion);
        f.Add("bonesAmount", &R::bonesAmount);
        f.Add("bonesSizes", &R::bonesSizes);
        f.Add("texture", &R::texture);
        f.Add("colors", &R::colors);
    }
};
