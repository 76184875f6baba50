#pragma once
// Stage::StageStock: a stage's stock of engine assets by graphics quality (body models and their
// base textures, pattern textures, upgrade model templates) and its upgrade catalogue. The scene
// sets it up; Begin() indexes the catalogue by upgrade id before anything is built from it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/upgrade_schema.h"

namespace engine {
class Texture;
}

namespace Stage {

class StageStock : public engine::Behaviour {
    ENGINE_COMPONENT(StageStock)
public:
    struct Body {
        // The body's base texture.
        std::shared_ptr<engine::Texture> texture;
        // The body model template.
        engine::Ref<engine::SceneObject> template_;
    };
    struct QualityLevel {
        // By body id 0 to 4.
        std::vector<Body> bodies;
        // By the save's texture index.
        std::vector<std::shared_ptr<engine::Texture>> textures;
        // Upgrade model templates, each named by its upgrade id.
        std::vector<engine::Ref<engine::SceneObject>> upgrades;
    };
    using Catalogue = UpgradeCatalogue;

    // `upgrades` = the schemas by name; CatalogueError for a duplicate name.
    void Begin();
    // The quality level of the next creature built (consumes the one-shot quality offset).
    QualityLevel& SelectedQualityLevel();

    // By quality level 0 to 2.
    std::vector<QualityLevel> qualityLevels;
    std::vector<std::shared_ptr<UpgradeSchema>> upgradesSchemas;
    Catalogue upgrades;
};

namespace Cell {
class StageStock : public Stage::StageStock {
    ENGINE_COMPONENT(StageStock)
public:
    // Effect templates of the abilities.
    engine::Ref<engine::SceneObject> electricEffect, inkEffect, poisonEffect;
};
}  // namespace Cell

}  // namespace Stage
