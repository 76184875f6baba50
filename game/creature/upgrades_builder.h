#pragma once
// UpgradesBuilder: turns each saved copy of each upgrade into an instance of the upgrade's model
// attached to the body's upgrades bone: placed and turned as saved, sized by its size level
// (whatever the body's own scale), and, when the copy is off the body's mirror plane, joined by
// a mirror-image twin on the other side. The instances of one upgrade are grouped in a
// BuildedUpgrade.
//
// An upgrade template is named by its upgrade id; its child 0 is the visible model (it may carry
// an animation), and its root may carry a capsule collision volume. Saved positions are world
// positions of a model at the world origin, unrotated: the builder runs before the model is
// moved anywhere.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/upgrade_info.h"
#include "game/creature/upgrade_object_data.h"
#include "game/creature/upgrade_save.h"

class CreatureBuilder;

class UpgradesBuilder {
public:
    // Indexes the quality level's upgrade templates by name, then builds every upgrade of the
    // save in order.
    explicit UpgradesBuilder(CreatureBuilder& creatureBuilder);

    // Builds every copy of one saved upgrade (hooks: OnCreateUpgrades(id), OnCreateUpgrade per
    // instance, OnCreateUpgrades(upgrade)).
    std::shared_ptr<BuildedUpgrade> CreateUpgrades(const std::shared_ptr<Stage::UpgradeSave>& upgradeSave);
    // A new BuildedUpgrade holding one copy made from `data` (and its twin), with the same hooks:
    // the editor's drop of a new copy.
    std::shared_ptr<BuildedUpgrade> CreateUpgrade(const std::shared_ptr<Stage::UpgradeSave>& upgradeSave,
                                                  const UpgradeObjectData& data);
    // A bare instance of the template with that name, not attached (the editor's dragged
    // preview). CatalogueError when the stock has no such template.
    engine::SceneObject& CreateUpgrade(std::string_view name) const;
    // Puts the instance on the upgrade layer and shapes its capsule (made when it has none) by
    // the info's box.
    static void CreateUpgradeContainer(const CreatureEditor::UpgradeInfo& info, engine::SceneObject& upgrade);

    // The quality level's upgrade templates by name (= upgrade id).
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> objects;
    CreatureBuilder& creatureBuilder;

private:
    void UpdateUpgrades();
    const engine::SceneObject& Template(std::string_view id) const;
    // Places one copy and, when it is off the mirror plane, its twin.
    void CreateUpgrade(BuildedUpgrade& upgrade, const engine::SceneObject& upgradeTemplate, const UpgradeObjectData& data);
    BuildedUpgrade::Data Create(const engine::SceneObject& upgradeTemplate, const std::string& id, const UpgradeObjectData& placement);
    // OverBody copies and twins are lifted to local height -1 under the upgrades bone.
    static void Lift(BuildedUpgrade& upgrade);
};
