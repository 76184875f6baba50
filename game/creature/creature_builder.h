#pragma once
// CreatureBuilder: the one pipeline that turns a saved creature into a visible one, in every
// scene (the menu's cards, the editor, the cell stage). It picks the body model for the bone
// count and the quality level, sizes its bones (BodyBuilder), places the upgrades
// (UpgradesBuilder) and paints the body (TextureBuilder), calling the scene's hooks at fixed
// points.
//
// The body model template sits at the world origin, unrotated and unscaled, laid out as:
//   child 0 of the root: the skeleton; its child 0 is the upgrades bone (the parent of every
//     placed upgrade), its children 1 ... n the bones of the chain, head end (+z) first;
//   child 1 of the root: the body mesh, skinned to those bones, drawn with the main body
//     material (matched by name).
//
// A save from a file or the server is checked before anything is made (CreatureSaveCheck, then
// against the stock: a body model, the texture, a model for each upgrade). A save the editor
// could not have made, or whose body or texture the stock cannot show, is refused with a
// CreatureBuildError naming the field. An upgrade that cannot be built (unknown id, no model,
// no copies, listed twice) is left out: the build then works on a checked copy of the save
// without it, the caller's save stays as it is, and `skippedUpgrades` tells the caller what
// was left out so that the scene can tell the player. A build that fails half-way removes what
// it made.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/creature_save.h"
#include "game/creature/creature_save_check.h"
#include "game/creature/stage_stock.h"

namespace engine {
class SkinnedMeshRenderer;
}

class BodyBuilder;
class TextureBuilder;
class UpgradesBuilder;
class SkinnedColliderBuilder;
struct BuildCreatureData;

class CreatureBuilder {
public:
    // The scene's hooks, in slot order. Each scene makes the built creature its own through them.
    class Behaviour {
    public:
        virtual ~Behaviour() = default;
        // One copy (or mirror copy) of an upgrade has been instantiated and named; it is not
        // attached to the body yet.
        virtual void OnCreateUpgrade(BuildedUpgrade::Data& data) = 0;
        // An upgrade is about to be built.
        virtual void OnCreateUpgrades(const std::string& upgradeId) = 0;
        // Every copy of an upgrade is built and placed.
        virtual void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) = 0;
    };

    // An upgrade of the save that the build left out, and why.
    using SkippedUpgrade = CreatureSaveCheck::SkippedUpgrade;

    // --- building ---
    // The build. The save, the stock and the behaviour must outlive the builder; the editor
    // keeps editing the save through the builder's parts. The caller's save is never changed
    // by the build.
    CreatureBuilder(Stage::CreatureSave& save, Stage::StageStock& stock, Behaviour& behaviour);
    // The same with the data's stock and behaviour.
    CreatureBuilder(const BuildCreatureData& data, Stage::CreatureSave& save);
    CreatureBuilder(const CreatureBuilder&) = delete;
    CreatureBuilder& operator=(const CreatureBuilder&) = delete;
    ~CreatureBuilder();

    // What of the save the stock cannot build at this quality level: throws CreatureBuildError
    // for a save it refuses, returns the upgrades it would leave out, in the save's order.
    static std::vector<SkippedUpgrade> Check(const Stage::CreatureSave& save, const Stage::StageStock& stock,
                                             const Stage::StageStock::QualityLevel& qualityLevel);

    // --- the model ---
    engine::Transform& Model() const { return *model; }
    engine::Transform& Skeleton() const { return model->GetChild(0); }
    // The body mesh object.
    engine::Transform& Cube() const { return model->GetChild(1); }
    engine::SkinnedMeshRenderer* Renderer() const;

    // body = the quality level's body entry of that id.
    void SetBody(int id);
    // A new instance of the body template at the template's own placement.
    void CreateModel();
    // Destroys the model (and everything under it) and makes a new one.
    void UpdateModel();
    // The model's world rotation becomes -90 degrees about x (the menu's display rotation).
    void Rotate();
    // Multiplies the model's local scale by s.
    void SetScale(float s);
    // Bakes the body's current pose into a mesh collision volume on the model root; later calls
    // bake again (the collider does not follow the body by itself).
    void CreateCollider();

    // Declared in construction order (the builders come last); the parts keep the game's names.
    Stage::StageStock& creatureStock;
    Behaviour& behaviour;
    // Chosen at construction (this consumes the one-shot quality offset).
    Stage::StageStock::QualityLevel& qualityLevel;
    // What the build left out of the save, found before anything is made.
    std::vector<SkippedUpgrade> skippedUpgrades;
    // When something was left out: the builder's copy of the save without it. Shared, so that
    // what keeps the built creature can keep the save it was built from.
    std::shared_ptr<Stage::CreatureSave> checkedSave;
    // The save being shown: the caller's, or `checkedSave` when something was left out. The
    // editor edits it through the builder's parts.
    Stage::CreatureSave& creatureSave;
    Stage::StageStock::Body body;
    engine::Ref<engine::Transform> model;
    std::unique_ptr<BodyBuilder> bodyBuilder;
    std::unique_ptr<UpgradesBuilder> upgradesBuilder;
    std::unique_ptr<TextureBuilder> textureBuilder;
    std::unique_ptr<SkinnedColliderBuilder> skinnedColliderBuilder;

private:
    // A copy of the save without the upgrades left out; none when nothing is.
    static std::shared_ptr<Stage::CreatureSave> Without(const Stage::CreatureSave& save, const std::vector<SkippedUpgrade>& skipped);
    void Build();
};
