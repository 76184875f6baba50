#include "game/creature/creature_builder.h"

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/creature/body_builder.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/global_creature_data.h"
#include "game/creature/skinned_collider_builder.h"
#include "game/creature/texture_builder.h"
#include "game/creature/upgrades_builder.h"

namespace {
constexpr float modelRotationX = -90.0f;

bool HasTemplateNamed(const Stage::StageStock::QualityLevel& level, const std::string& name) {
    for (const auto& t : level.upgrades)
        if (t && t->name == name) return true;
    return false;
}

void CheckObjects(const Stage::UpgradeSave& upgrade) {
    const auto objects = upgrade.Objects();
    for (std::size_t j = 0; j < objects.size(); ++j) {
        const auto* placed = dynamic_cast<const Stage::Cell::UpgradeSave::ObjectData*>(objects[j]);
        const std::string where = "upgrades[" + upgrade.id + "].objects[" + std::to_string(j) + "]";
        if (!placed) throw CreatureBuildError(where, "is not a placed copy of the cell stage");
        if (!std::isfinite(placed->position.x) || !std::isfinite(placed->position.y))
            throw CreatureBuildError(where + ".position", "is not a finite point");
        if (!std::isfinite(placed->rotY)) throw CreatureBuildError(where + ".rotY", "is not a finite angle");
    }
}
}  // namespace

CreatureBuilder::CreatureBuilder(Stage::CreatureSave& save, Stage::StageStock& stock, Behaviour& behaviour_)
    : creatureStock(stock), creatureSave(save), behaviour(behaviour_), qualityLevel(stock.SelectedQualityLevel()) {
    Build();
}

CreatureBuilder::CreatureBuilder(const BuildCreatureData& data, Stage::CreatureSave& save)
    : CreatureBuilder(save, *data.stageStock, *data.behaviour) {}

CreatureBuilder::~CreatureBuilder() = default;

std::vector<CreatureBuilder::SkippedUpgrade> CreatureBuilder::Check(const Stage::CreatureSave& save,
                                                                    const Stage::StageStock& stock,
                                                                    const Stage::StageStock::QualityLevel& qualityLevel) {
    // The body: an odd bone count whose body id the stock has.
    const int bodies = static_cast<int>(GlobalCreatureData::size.size());
    if (save.bonesAmount < 1 || save.bonesAmount % 2 == 0 || save.BodyId() >= bodies)
        throw CreatureBuildError("bonesAmount", "is " + std::to_string(save.bonesAmount) +
                                                    ": a body has 1, 3, 5, 7 or 9 bones (body ids 0 to 4)");
    const auto bodyId = static_cast<std::size_t>(save.BodyId());
    if (bodyId >= qualityLevel.bodies.size() || !qualityLevel.bodies[bodyId].template_ || !qualityLevel.bodies[bodyId].texture)
        throw CreatureBuildError("bonesAmount", "selects body id " + std::to_string(bodyId) + ", which the stock does not have");
    if (static_cast<int>(save.bonesSizes.size()) != save.bonesAmount)
        throw CreatureBuildError("bonesSizes", "holds " + std::to_string(save.bonesSizes.size()) + " sizes for " +
                                                   std::to_string(save.bonesAmount) + " bones");
    for (float size : save.bonesSizes)
        if (!std::isfinite(size)) throw CreatureBuildError("bonesSizes", "holds a size that is not a finite number");

    // The appearance.
    if (save.texture < 0 || save.texture >= static_cast<int>(qualityLevel.textures.size()) ||
        !qualityLevel.textures[static_cast<std::size_t>(save.texture)])
        throw CreatureBuildError("texture", "is " + std::to_string(save.texture) + ", the stock has the textures 0 to " +
                                                std::to_string(static_cast<int>(qualityLevel.textures.size()) - 1));
    if (save.colors.size() != 2)
        throw CreatureBuildError("colors", "holds " + std::to_string(save.colors.size()) + " colours instead of 2");

    // The upgrades: what cannot be built is left out.
    std::vector<SkippedUpgrade> skipped;
    std::set<std::string, std::less<>> seen;
    const auto upgrades = save.Upgrades();
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const auto& upgrade = upgrades[i];
        const int index = static_cast<int>(i);
        if (!upgrade) {
            skipped.push_back({"", "is empty", index});
            continue;
        }
        const std::string& id = upgrade->id;
        if (!stock.upgrades.contains(id)) skipped.push_back({id, "is not in the stage's catalogue", index});
        else if (!HasTemplateNamed(qualityLevel, id)) skipped.push_back({id, "has no model in the stock", index});
        else if (upgrade->ObjectsCount() == 0) skipped.push_back({id, "has no placed copies", index});
        else if (!seen.insert(id).second) skipped.push_back({id, "is listed twice", index});
        else CheckObjects(*upgrade);
    }
    return skipped;
}

void CreatureBuilder::Build() {
    LeaveOut(Check(creatureSave, creatureStock, qualityLevel));
    SetBody(creatureSave.BodyId());
    CreateModel();
    try {
        bodyBuilder = std::make_unique<BodyBuilder>(*this);
        upgradesBuilder = std::make_unique<UpgradesBuilder>(*this);
        // Last, so that its material reaches the body and every upgrade copy drawn with the
        // main body material.
        textureBuilder = std::make_unique<TextureBuilder>(*this, body);
    } catch (...) {
        if (model) engine::DestroyImmediate(model->sceneObject());
        throw;
    }
}

void CreatureBuilder::LeaveOut(std::vector<SkippedUpgrade> skipped) {
    if (skipped.empty()) return;
    std::vector<std::shared_ptr<Stage::UpgradeSave>> kept;
    const auto upgrades = creatureSave.Upgrades();
    std::size_t next = 0;
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (next < skipped.size() && skipped[next].index == static_cast<int>(i)) {
            engine::Log::Warning("creature build: upgrade '" + skipped[next].id + "' " + skipped[next].reason + "; left out");
            ++next;
            continue;
        }
        kept.push_back(upgrades[i]);
    }
    creatureSave.SetUpgrades(kept);
    skippedUpgrades = std::move(skipped);
}

engine::SkinnedMeshRenderer* CreatureBuilder::Renderer() const {
    return Cube().sceneObject().GetComponent<engine::SkinnedMeshRenderer>();
}

void CreatureBuilder::SetBody(int id) { body = qualityLevel.bodies.at(static_cast<std::size_t>(id)); }

void CreatureBuilder::CreateModel() { model = &engine::Instantiate(*body.template_).transform(); }

void CreatureBuilder::UpdateModel() {
    if (model) engine::DestroyImmediate(model->sceneObject());
    skinnedColliderBuilder.reset();
    CreateModel();
}

void CreatureBuilder::Rotate() { model->SetRotation(engine::Quaternion::Euler(modelRotationX, 0, 0)); }

void CreatureBuilder::SetScale(float s) { model->SetLocalScale(model->localScale() * s); }

void CreatureBuilder::CreateCollider() {
    if (!skinnedColliderBuilder || skinnedColliderBuilder->transform != model.get()) {
        engine::SkinnedMeshRenderer* renderer = Renderer();
        if (!renderer) return;
        skinnedColliderBuilder = std::make_unique<SkinnedColliderBuilder>(*model, *renderer);
        skinnedColliderBuilder->Create();
        return;
    }
    skinnedColliderBuilder->UpdateCollisionMesh();
}
