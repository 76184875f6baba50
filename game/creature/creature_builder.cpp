/*
 * Checks a saved creature against the stock, then builds its model. The constructor picks the
 * quality level, lets Check refuse the save or list the upgrades to leave out, and binds
 * creatureSave to the caller's save or to a reduced copy. Build then makes the model and runs the
 * body, upgrade and texture builders on it, each of which reaches the shared state through this
 * object. The collider is separate and made only on request.
 */
#include "game/creature/creature_builder.h"

#include "engine/core/scene_object.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/creature/body_builder.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/skinned_collider_builder.h"
#include "game/creature/texture_builder.h"
#include "game/creature/upgrades_builder.h"

namespace {
constexpr float modelRotationX = -90.0f;

// Compares the whole name, and null entries in the stock are passed over.
bool HasTemplateNamed(const Stage::StageStock::QualityLevel& level, const std::string& name) {
    for (const auto& t : level.upgrades)
        if (t && t->name == name) return true;
    return false;
}
}  // namespace

// The order of these members matters: each one uses those before it, and creatureSave can be bound
// only once checkedSave is known. An error thrown by Check leaves before any model exists.
CreatureBuilder::CreatureBuilder(Stage::CreatureSave& save, Stage::StageStock& stock, Behaviour& behaviour_)
    : creatureStock(stock),
      behaviour(behaviour_),
      qualityLevel(stock.SelectedQualityLevel()),
      skippedUpgrades(Check(save, stock, qualityLevel)),
      checkedSave(Without(save, skippedUpgrades)),
      creatureSave(checkedSave ? *checkedSave : save) {
    Build();
}

CreatureBuilder::CreatureBuilder(const BuildCreatureData& data, Stage::CreatureSave& save)
    : CreatureBuilder(save, *data.stageStock, *data.behaviour) {}

// Defined here because the header only forward-declares the builders, and destroying a unique_ptr
// needs the complete type.
CreatureBuilder::~CreatureBuilder() = default;

std::vector<CreatureBuilder::SkippedUpgrade> CreatureBuilder::Check(const Stage::CreatureSave& save,
                                                                    const Stage::StageStock& stock,
                                                                    const Stage::StageStock::QualityLevel& qualityLevel) {
    std::vector<SkippedUpgrade> skipped = CreatureSaveCheck::Check(save, stock.upgrades);

    // A negative id turns into a huge unsigned number, so the one range test below refuses it too.
    const auto bodyId = static_cast<std::size_t>(save.BodyId());
    if (bodyId >= qualityLevel.bodies.size() || !qualityLevel.bodies[bodyId].template_ || !qualityLevel.bodies[bodyId].texture)
        throw CreatureBuildError("bonesAmount", "selects body id " + std::to_string(bodyId) + ", which the stock does not have");
    if (save.texture < 0 || save.texture >= static_cast<int>(qualityLevel.textures.size()) ||
        !qualityLevel.textures[static_cast<std::size_t>(save.texture)])
        throw CreatureBuildError("texture", "is " + std::to_string(save.texture) + ", the stock has the textures 0 to " +
                                                std::to_string(static_cast<int>(qualityLevel.textures.size()) - 1));

    // Of the upgrades the save check keeps, those without a model at this quality level.
    const auto upgrades = save.Upgrades();
    // Walks the save and the skipped list side by side, both in ascending index order. If the save
    // check skipped index 1 and upgrade 0 has no model, 0 is inserted in front, next becomes 1,
    // and at i = 1 the old entry is matched, giving 0, 1.
    std::size_t next = 0;
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (next < skipped.size() && skipped[next].index == static_cast<int>(i)) {
            ++next;
            continue;
        }
        // Inserting at next and stepping past the new entry keeps the list in the save's order,
        // which Without depends on.
        if (!HasTemplateNamed(qualityLevel, upgrades[i]->id))
            skipped.insert(skipped.begin() + static_cast<std::ptrdiff_t>(next++), {upgrades[i]->id, "has no model in the stock", static_cast<int>(i)});
    }
    return skipped;
}

// Null means that nothing was left out and the caller's save is used directly. The kept upgrades
// come from the clone, so later edits to them do not reach the caller's save.
std::shared_ptr<Stage::CreatureSave> CreatureBuilder::Without(const Stage::CreatureSave& save, const std::vector<SkippedUpgrade>& skipped) {
    if (skipped.empty()) return nullptr;
    std::shared_ptr<Stage::CreatureSave> checked = save.Clone();
    std::vector<std::shared_ptr<Stage::UpgradeSave>> kept;
    const auto upgrades = checked->Upgrades();
    std::size_t next = 0;
    // Only the entry at next is compared, so an index out of ascending order would never match and
    // its upgrade would be kept.
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (next < skipped.size() && skipped[next].index == static_cast<int>(i)) {
            ++next;
            continue;
        }
        kept.push_back(upgrades[i]);
    }
    checked->SetUpgrades(kept);
    return checked;
}

void CreatureBuilder::Build() {
    SetBody(creatureSave.BodyId());
    CreateModel();
    try {
        bodyBuilder = std::make_unique<BodyBuilder>(*this);
        upgradesBuilder = std::make_unique<UpgradesBuilder>(*this);
        // Last, so that its material reaches the body and every upgrade copy drawn with the
        // main body material.
        textureBuilder = std::make_unique<TextureBuilder>(*this, body);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the model is
        // removed here, along with whatever was already attached under it. The error then goes on
        // to the caller unchanged.
        if (model) engine::DestroyImmediate(model->sceneObject());
        throw;
    }
}

engine::SkinnedMeshRenderer* CreatureBuilder::Renderer() const {
    return Cube().sceneObject().GetComponent<engine::SkinnedMeshRenderer>();
}

// Stores a copy of the stock's entry and leaves the current model alone; the new body shows only
// after CreateModel or UpdateModel.
void CreatureBuilder::SetBody(int id) { body = qualityLevel.bodies.at(static_cast<std::size_t>(id)); }

void CreatureBuilder::CreateModel() { model = &engine::Instantiate(*body.template_).transform(); }

// Only the bare model is replaced. The body, upgrade and texture builders are not run again here,
// so that is left to the caller.
void CreatureBuilder::UpdateModel() {
    if (model) engine::DestroyImmediate(model->sceneObject());
    // The collider builder was made for the old model and must not outlive it; the next
    // CreateCollider makes a new one.
    skinnedColliderBuilder.reset();
    CreateModel();
}

void CreatureBuilder::Rotate() { model->SetRotation(engine::Quaternion::Euler(modelRotationX, 0, 0)); }

// Repeated calls add up: calling it twice with 2 scales the model by 4, whereas Rotate sets a
// fixed rotation.
void CreatureBuilder::SetScale(float s) { model->SetLocalScale(model->localScale() * s); }

void CreatureBuilder::CreateCollider() {
    // A new builder is needed the first time and whenever the model is a different object from the
    // one it was made for; otherwise only the mesh is baked again. Without a renderer nothing is
    // made, and a later call tries again.
    if (!skinnedColliderBuilder || skinnedColliderBuilder->transform != model.get()) {
        engine::SkinnedMeshRenderer* renderer = Renderer();
        if (!renderer) return;
        skinnedColliderBuilder = std::make_unique<SkinnedColliderBuilder>(*model, *renderer);
        skinnedColliderBuilder->Create();
        return;
    }
    skinnedColliderBuilder->UpdateCollisionMesh();
}
