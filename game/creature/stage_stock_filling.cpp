/*
 * Checks a complete set of stage assets and only then puts it into the stock. The checks run from
 * quality level to body to texture to upgrade template, and each throws at the first fault, so
 * later checks rely on what earlier ones proved. The stock is touched only after every level has
 * passed, and the catalogue index, which can still fail, is built before the quality levels move
 * in.
 */
#include "game/creature/stage_stock_filling.h"

#include <set>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/global_creature_data.h"

namespace Stage {

namespace {
std::string SizeText(const engine::Texture& t) { return std::to_string(t.width()) + "x" + std::to_string(t.height()); }

// Tests go from the outside in: the template must exist before its transform is read, and the root
// must have two children before GetChild(0) and GetChild(1) are used.
void CheckBody(const StageStock::Body& body, int id, const std::string& where, const std::string& materialName) {
    const std::string what = where + ", body " + std::to_string(id);
    if (!body.template_) throw CatalogueError(what + " has no model template");
    if (!body.texture) throw CatalogueError(what + " has no base texture");
    const engine::Transform& root = body.template_->transform();
    if (root.childCount() < 2) throw CatalogueError(what + ": the model needs a skeleton (child 0) and a body mesh (child 1)");
    // The chain grows by two bones per body id: body 0 has 1 and body 4 has 9, so with the
    // upgrades bone their skeletons hold 2 and 10 children.
    const int bones = 2 * id + 1;
    const int skeletonChildren = root.GetChild(0).childCount();
    if (skeletonChildren != bones + 1)
        throw CatalogueError(what + ": the skeleton holds " + std::to_string(skeletonChildren) + " children, not the upgrades bone and " +
                             std::to_string(bones) + " bones");
    const auto* renderer = root.GetChild(1).sceneObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer || !renderer->mesh) throw CatalogueError(what + ": child 1 carries no skinned body mesh");
    // Compared by name because TextureBuilder::SetTexture finds the renderers to repaint by that
    // same name; a body drawn with another material would never receive the creature's texture.
    if (!renderer->sharedMaterial() || renderer->sharedMaterial()->name != materialName)
        throw CatalogueError(what + ": the body mesh is not drawn with the main body material '" + materialName + "'");
}

void CheckQualityLevel(const StageStock::QualityLevel& level, int index, const std::vector<std::shared_ptr<UpgradeSchema>>& schemas,
                       const std::string& materialName) {
    const std::string where = "quality level " + std::to_string(index);
    const int bodies = static_cast<int>(GlobalCreatureData::size.size());
    if (static_cast<int>(level.bodies.size()) != bodies)
        throw CatalogueError(where + " holds " + std::to_string(level.bodies.size()) + " bodies, not " + std::to_string(bodies));
    for (int id = 0; id < bodies; ++id) CheckBody(level.bodies[static_cast<std::size_t>(id)], id, where, materialName);

    if (level.textures.empty()) throw CatalogueError(where + " has no pattern textures");
    // Body 0's texture is the yardstick for the whole level. It can be dereferenced here because
    // CheckBody has already rejected missing base textures; pattern textures have had no such
    // test, so sameSize looks for null first.
    const engine::Texture& first = *level.bodies[0].texture;
    auto sameSize = [&](const std::shared_ptr<engine::Texture>& t, const std::string& what) {
        if (!t) throw CatalogueError(where + ": " + what + " is missing");
        if (t->width() != first.width() || t->height() != first.height())
            throw CatalogueError(where + ": " + what + " '" + t->name + "' is " + SizeText(*t) + ", the base texture '" + first.name +
                                 "' " + SizeText(first));
    };
    for (std::size_t id = 0; id < level.bodies.size(); ++id) sameSize(level.bodies[id].texture, "the base texture of body " + std::to_string(id));
    for (std::size_t i = 0; i < level.textures.size(); ++i) sameSize(level.textures[i], "pattern texture " + std::to_string(i));

    // Collects the template names for two uses: a failed insert reveals a duplicate, and the
    // finished set is then searched for each schema's id.
    std::set<std::string, std::less<>> names;
    for (const auto& upgrade : level.upgrades) {
        if (!upgrade) throw CatalogueError(where + " holds an empty upgrade template");
        if (upgrade->transform().childCount() == 0)
            throw CatalogueError(where + ": the upgrade template '" + upgrade->name + "' has no visible model (child 0)");
        if (!names.insert(upgrade->name).second) throw CatalogueError(where + " holds the upgrade template '" + upgrade->name + "' twice");
    }
    // One-way check: every schema needs a template, but a template without a schema passes. Null
    // entries are skipped, as StageStock::Begin does.
    for (const auto& schema : schemas)
        if (schema && !names.contains(schema->Id()))
            throw CatalogueError(where + " has no model for the upgrade '" + schema->Id() + "'");
}
}  // namespace

void FillStageStock(StageStock& stock, std::vector<StageStock::QualityLevel> qualityLevels,
                    std::vector<std::shared_ptr<UpgradeSchema>> schemas, const std::string& mainBodyMaterialName) {
    if (static_cast<int>(qualityLevels.size()) != GraphicQualityLevel::amount)
        throw CatalogueError("the stage's stock needs " + std::to_string(GraphicQualityLevel::amount) + " quality levels, not " +
                             std::to_string(qualityLevels.size()));
    // All levels are checked before the stock changes, so a fault in the last one still leaves it
    // as it was.
    for (std::size_t i = 0; i < qualityLevels.size(); ++i)
        CheckQualityLevel(qualityLevels[i], static_cast<int>(i), schemas, mainBodyMaterialName);

    // Indexing the catalogue is the last check (duplicate ids): fill only once it has passed.
    StageStock::Catalogue previous = std::move(stock.upgrades);
    // Both old members are kept, since the new schemas replace one and Begin rebuilds the other
    // from them.
    std::vector<std::shared_ptr<UpgradeSchema>> previousSchemas = std::move(stock.upgradesSchemas);
    stock.upgradesSchemas = std::move(schemas);
    try {
        // Reads stock.upgradesSchemas, so the new schemas must already be in place.
        stock.Begin();
    } catch (...) {
        // Begin leaves `upgrades` alone when it throws, but its contents were moved out above, so
        // both members have to be put back before the error goes on.
        stock.upgradesSchemas = std::move(previousSchemas);
        stock.upgrades = std::move(previous);
        throw;
    }
    // Comes last, when nothing can fail any more, so the old quality levels need no backup.
    stock.qualityLevels = std::move(qualityLevels);
}

}  // namespace Stage
