/*
 * Instantiates upgrade templates, attaches the copies to the upgrades bone and groups them in a
 * BuildedUpgrade. CreateUpgrades and the public CreateUpgrade look up the template, announce the
 * id, place the copies, lift them for OverBody and then announce the finished group. The private
 * CreateUpgrade pairs a copy with its twin, and Create makes each single instance. The builder
 * works on the save, behaviour and bodyBuilder of the CreatureBuilder it refers to, so the
 * upgrades bone must exist before construction.
 */
#include "game/creature/upgrades_builder.h"

#include "engine/physics/capsule_collider.h"
#include "game/app/layer.h"
#include "game/creature/body_builder.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_builder.h"

namespace {
// Where OverBody copies sit: this far below the upgrades bone, in its local space.
constexpr float overBodyHeight = -1.0f;
}  // namespace

UpgradesBuilder::UpgradesBuilder(CreatureBuilder& creatureBuilder_) : creatureBuilder(creatureBuilder_) {
    // Empty references are left out, and emplace keeps the first of two templates with the same
    // name.
    for (const auto& upgradeTemplate : creatureBuilder.qualityLevel.upgrades)
        if (upgradeTemplate) objects.emplace(upgradeTemplate->name, upgradeTemplate);
    UpdateUpgrades();
}

void UpgradesBuilder::UpdateUpgrades() {
    // The returned group is dropped here, so during construction the closing OnCreateUpgrades hook
    // is what passes it on.
    for (const auto& upgrade : creatureBuilder.creatureSave.Upgrades()) CreateUpgrades(upgrade);
}

const engine::SceneObject& UpgradesBuilder::Template(std::string_view id) const {
    auto it = objects.find(id);
    if (it == objects.end() || !it->second) throw CatalogueError("the stock has no model for the upgrade '" + std::string(id) + "'");
    return *it->second;
}

std::shared_ptr<BuildedUpgrade> UpgradesBuilder::CreateUpgrades(const std::shared_ptr<Stage::UpgradeSave>& upgradeSave) {
    // Looked up before anything else, so a missing model throws before a hook has run or an
    // instance exists.
    const engine::SceneObject& upgradeTemplate = Template(upgradeSave->id);
    auto upgrade = std::make_shared<BuildedUpgrade>(creatureBuilder.creatureStock, upgradeSave);
    creatureBuilder.behaviour.OnCreateUpgrades(upgradeSave->id);
    for (const Stage::UpgradeSave::ObjectData* copy : upgradeSave->Objects()) {
        // The cast to a reference throws std::bad_cast for a copy that is not of the cell stage's
        // type.
        const auto& placed = dynamic_cast<const Stage::Cell::UpgradeSave::ObjectData&>(*copy);
        CreateUpgrade(*upgrade, upgradeTemplate, placed.ToUpgradeObjectData());
    }
    // Must follow the placing of the copies, because Create writes the saved height and would undo
    // an earlier lift.
    if (upgrade->schema->placement == Placement::OverBody) Lift(*upgrade);
    creatureBuilder.behaviour.OnCreateUpgrades(upgrade);
    return upgrade;
}

std::shared_ptr<BuildedUpgrade> UpgradesBuilder::CreateUpgrade(const std::shared_ptr<Stage::UpgradeSave>& upgradeSave,
                                                               const UpgradeObjectData& data) {
    const engine::SceneObject& upgradeTemplate = Template(upgradeSave->id);
    auto upgrade = std::make_shared<BuildedUpgrade>(creatureBuilder.creatureStock, upgradeSave);
    creatureBuilder.behaviour.OnCreateUpgrades(upgradeSave->id);
    CreateUpgrade(*upgrade, upgradeTemplate, data);
    if (upgrade->schema->placement == Placement::OverBody) Lift(*upgrade);
    creatureBuilder.behaviour.OnCreateUpgrades(upgrade);
    return upgrade;
}

engine::SceneObject& UpgradesBuilder::CreateUpgrade(std::string_view name) const { return engine::Instantiate(Template(name)); }

void UpgradesBuilder::CreateUpgradeContainer(const CreatureEditor::UpgradeInfo& info, engine::SceneObject& upgrade) {
    upgrade.SetLayer(Layer::Number::upgrade);
    auto* capsule = upgrade.GetComponent<engine::CapsuleCollider>();
    // A capsule the instance already has is reused and reshaped, so calling this again adds no
    // second one.
    if (!capsule) capsule = &upgrade.AddComponent<engine::CapsuleCollider>();
    info.box.CopyTo(*capsule);
}

void UpgradesBuilder::CreateUpgrade(BuildedUpgrade& upgrade, const engine::SceneObject& upgradeTemplate,
                                    const UpgradeObjectData& data) {
    BuildedUpgrade::Object object(Create(upgradeTemplate, upgrade.Id(), data));
    if (data.HasReflection()) {
        try {
            // Create destroys its own instance when it throws, so the handler below has just the
            // first copy to remove.
            object.second = Create(upgradeTemplate, upgrade.Id(), data.GetReflection());
        } catch (...) {
            // The copy is already on the body; a failed twin must not leave it there alone.
            if (object.first.sceneObject) engine::DestroyImmediate(*object.first.sceneObject);
            throw;
        }
    }
    // Reached once the twin, if there is one, exists too, so the group does not receive half a
    // pair.
    upgrade.AddObject(std::move(object));
}

BuildedUpgrade::Data UpgradesBuilder::Create(const engine::SceneObject& upgradeTemplate, const std::string& id,
                                             const UpgradeObjectData& placement) {
    engine::Transform& bone = *creatureBuilder.bodyBuilder->upgradesBone;
    engine::SceneObject& instance = engine::Instantiate(upgradeTemplate);
    instance.name = id;
    BuildedUpgrade::Data d(instance, instance.transform(), placement);
    try {
        // The hook runs before the instance is attached or placed, so position, rotation and size
        // set on the root here are overwritten below. The child check comes after it and therefore
        // judges the model as the hook leaves it.
        creatureBuilder.behaviour.OnCreateUpgrade(d);
        if (instance.transform().childCount() == 0)
            throw CatalogueError("the model of the upgrade '" + id + "' has no visible model (child 0)");
    } catch (...) {
        // Not attached yet: nothing else would remove it.
        engine::DestroyImmediate(instance);
        throw;
    }
    engine::Transform& transform = instance.transform();
    // Keeping the world pose while attaching makes the engine recompute the local scale, so the
    // size has to be written after this step.
    transform.SetParent(&bone, true);
    // The instance's size follows its size level only, not the body scale the model carries.
    placement.CopySizeTo(creatureBuilder.bodyBuilder->Scale(), transform);
    // Child 0 is sure to exist after the check above. It takes the mirror sign, while the root
    // keeps the size.
    placement.CopyTo(transform, transform.GetChild(0));
    // Multiplies the capsule's centre z by the sign: 0.5 becomes -0.5 on a twin. The fresh
    // instance gets this once; a second call would turn it back.
    if (auto* capsule = instance.GetComponent<engine::CapsuleCollider>()) placement.CopyTo(*capsule);
    return d;
}

void UpgradesBuilder::Lift(BuildedUpgrade& upgrade) {
    // The height is replaced, not added to: local (0.3, 0.8, 2) becomes (0.3, -1, 2), so lifting
    // twice changes nothing more.
    upgrade.ForEachObject([](BuildedUpgrade::Data& data, bool) {
        engine::Vector3 p = data.transform->localPosition();
        p.y = overBodyHeight;
        data.transform->SetLocalPosition(p);
    });
}
