#pragma once
// The builder tests' fixture: a headless engine with a small filled stock (builder_stock.h), the
// quality settings and the scene reset, and a behaviour that notes the hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/scene.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/cell_creature_save.h"
#include "game/creature/creature_builder.h"
#include "tests/game/builder_stock.h"

namespace buildertest {

// A headless engine with a filled stock, and the quality settings and scene reset.
class BuilderTest : public ::testing::Test {
protected:
    BuilderTest() : engine(Config()) {
        GraphicQualityLevel::current = 1;
        GraphicQualityLevel::difference = 0;
        Scene::current = SceneName::CellStage;
        fixture = std::make_unique<FixtureStock>();
        mainBodyMaterial = fixture->mainBodyMaterial;
        partMaterial = fixture->partMaterial;
        holder = fixture->holder;
        stock = fixture->stock;
    }
    ~BuilderTest() override {
        GraphicQualityLevel::current = 1;
        GraphicQualityLevel::difference = 0;
        Scene::current = SceneName::Menu;
    }

    static engine::EngineConfig Config() {
        engine::Log::SetQuiet(true);
        engine::EngineConfig config;
        config.seed = 3;
        return config;
    }

    // A creature of `bones` bones of size 0, without upgrades.
    static Stage::Cell::CreatureSave MakeSave(int bones) {
        Stage::Cell::CreatureSave save;
        save.bonesAmount = bones;
        save.bonesSizes.assign(static_cast<std::size_t>(bones), 0.0f);
        return save;
    }
    static void Place(Stage::Cell::CreatureSave& save, const std::string& id, engine::Vector3 position, float rotY = 0, int size = 0) {
        save.AddUpgradeObject(id, UpgradeObjectData(position, rotY, size));
    }

    // Roots of the scene, for checking that nothing was left behind.
    std::size_t RootCount() { return engine.world().roots().size(); }

    engine::Engine engine;
    std::unique_ptr<FixtureStock> fixture;
    std::shared_ptr<engine::Material> mainBodyMaterial, partMaterial;
    engine::SceneObject* holder = nullptr;
    Stage::Cell::StageStock* stock = nullptr;
};

// A journal of the hooks in the order they were called.
class RecordingBehaviour : public BuildedCreatures::Behaviour {
public:
    void OnCreateUpgrade(BuildedUpgrade::Data& data) override {
        journal.push_back("copy " + data.sceneObject->name + (data.data.IsReflection() ? " twin" : "") +
                          (data.transform->parent() ? " attached" : " loose"));
    }
    void OnCreateUpgrades(const std::string& upgradeId) override { journal.push_back("begin " + upgradeId); }
    void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) override {
        journal.push_back("built " + upgrade->Id());
        upgrades.push_back(upgrade);
    }
    void OnCreateCreature(engine::Component& creature) override {
        journal.push_back("creature " + creature.sceneObject().name);
    }
    void OnCreatureCreated(CreatureBuilder& builder) override {
        journal.push_back(std::string("created ") + (builder.Model().parent() ? "parented" : "loose"));
    }

    std::vector<std::string> journal;
    std::vector<std::shared_ptr<BuildedUpgrade>> upgrades;
};

}  // namespace buildertest
