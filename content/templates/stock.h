#pragma once
// Stock: every generated template of the game, built into one inactive holder object of the
// running world, and handed out by name, id and quality level. Scenes build a stock when they
// start and reference its templates from their own stocks (the stage stock, the editor's
// stock); copies made from a template are active, the templates themselves never run.
//
// Textures, meshes and clips are made once per process and shared (see TextureLibrary and
// ModelCache); building a stock again only makes its scene objects.
//
// Holder layout (all at the world origin, unrotated):
//   ContentStock
//     Quality<q>/Bodies       Body0 … Body4           (see BodyTemplates)
//     Quality<q>/Upgrades     one template per upgrade id (see UpgradeTemplates)
//     Parts                   <id>Part for the interactive upgrades
//     Templates               the stage's, the environment's and the editor's templates, each
//                             named as in TemplateNames()

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/models/body_shape.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace content {

// A name, id or quality level the stock has nothing for.
class UnknownAssetError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class Stock {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    // Builds everything under a new holder at the scene root of the running world.
    Stock();
    // The holder stays in the scene (it goes with the scene, or with DestroyAll).
    ~Stock() = default;

    engine::SceneObject& holder() const;
    // Destroys the holder and every template now.
    void DestroyAll();

    // --- creature bodies ---
    struct Body {
        TexturePtr texture;                          // the body's base mask
        engine::Ref<engine::SceneObject> model;      // the body model template
    };
    const Body& body(int quality, int bodyId) const;
    // The pattern masks, by the save's texture index.
    const std::vector<TexturePtr>& patterns(int quality) const;
    // The material every body (and every body-coloured part) is drawn with.
    const std::shared_ptr<engine::Material>& mainBodyMaterial() const;

    // --- upgrades ---
    engine::SceneObject& upgrade(int quality, std::string_view id) const;
    // Every upgrade template of a quality level, in UpgradeModels::Ids() order.
    std::vector<engine::SceneObject*> upgrades(int quality) const;
    // The interactive part template of a mouth, sucker or spike; null for other upgrades.
    engine::SceneObject* interactivePart(std::string_view id) const;
    // The icon of an ability's button; UnknownAssetError for an id that is no ability.
    TexturePtr abilityIcon(std::string_view abilityId) const;

    // --- scene templates ---
    static const std::vector<std::string_view>& TemplateNames();
    engine::SceneObject& Template(std::string_view name) const;
    // The three seaweeds.
    std::vector<engine::SceneObject*> seaWeeds() const;
    // The ocean's picture of an episode (made when first asked for); UnknownAssetError outside
    // 0 … backgroundCount() - 1.
    TexturePtr background(int episode) const;
    static int backgroundCount();

private:
    struct Named {
        std::string name;
        engine::Ref<engine::SceneObject> object;
    };
    static int CheckedQuality(int quality);
    static engine::SceneObject& Alive(const engine::Ref<engine::SceneObject>& ref, std::string_view what);

    engine::Ref<engine::SceneObject> holder_;
    std::vector<Body> bodies_[BodyShape::qualityCount];
    std::vector<TexturePtr> patterns_[BodyShape::qualityCount];
    std::vector<Named> upgrades_[BodyShape::qualityCount];
    std::vector<Named> parts_;
    std::vector<Named> templates_;
};

}  // namespace content
