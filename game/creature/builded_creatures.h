#pragma once
// BuildedCreatures: the cell stage's holder of built creatures. When it is created it publishes
// itself in `main` and deactivates its object, so that every creature parented under it is an
// inactive stock creature, ready to be copied into play by the population.
//
// Building a creature: the creature template is copied, the creature component added, the
// template's Begin called, then the scene's hooks and the CreatureBuilder run, the model is
// parented under the creature, and the template's End finishes it. A save the stock refuses
// fails before anything is made (CreatureBuildError); a build that fails later removes the
// creature it began.

#include <cassert>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "game/creature/creature_builder.h"
#include "game/creature/creature_save.h"
#include "game/creature/creature_template.h"

struct BuildCreatureData;

class BuildedCreatures : public engine::Behaviour {
    ENGINE_COMPONENT(BuildedCreatures)
public:
    // The cell stage's hooks: the builder's three, then these two.
    class Behaviour : public CreatureBuilder::Behaviour {
    public:
        // The creature object exists; its model is not built yet.
        virtual void OnCreateCreature(engine::Component& creature) = 0;
        // The model is complete; the builder's `skippedUpgrades` says what of the save it left
        // out, for the scene to tell the player.
        virtual void OnCreatureCreated(CreatureBuilder& creatureBuilder) = 0;
    };

    static inline BuildedCreatures* main = nullptr;

    // The player's creature: it stays where it was made, active.
    template <class TCreature, class TTemplate>
    TCreature& CreateTestCreature(const BuildCreatureData& data, Stage::CreatureSave& save) {
        return CreateCreature<TCreature, TTemplate>(data, save);
    }
    // An enemy kind: parented under this inactive object, so that it is inactive stock.
    template <class TCreature, class TTemplate>
    TCreature& CreateEnemyCreature(const BuildCreatureData& data, Stage::CreatureSave& save) {
        TCreature& creature = CreateCreature<TCreature, TTemplate>(data, save);
        creature.transform().SetParent(&transform(), true);
        return creature;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class TCreature, class TTemplate>
    TCreature& CreateCreature(const BuildCreatureData& data, Stage::CreatureSave& save) {
        static_assert(std::is_base_of_v<engine::Component, TCreature>);
        static_assert(std::is_base_of_v<Stage::CreatureTemplate, TTemplate>);
        Check(data, save);
        engine::SceneObject& object = InstantiateTemplate(data);
        try {
            TCreature& creature = object.AddComponent<TCreature>();
            TTemplate* creatureTemplate = object.GetComponent<TTemplate>();
            assert(creatureTemplate && "the creature template lacks its template component");
            Build(object, creature, *creatureTemplate, data, save);
            return creature;
        } catch (...) {
            engine::DestroyImmediate(object);
            throw;
        }
    }

    // Refuses (CreatureBuildError) a save that the stock cannot build at some quality level.
    static void Check(const BuildCreatureData& data, const Stage::CreatureSave& save);
    static engine::SceneObject& InstantiateTemplate(const BuildCreatureData& data);
    // Begin, the hooks and the build, the parenting of the model, End.
    static void Build(engine::SceneObject& object, engine::Component& creature, Stage::CreatureTemplate& creatureTemplate,
                      const BuildCreatureData& data, Stage::CreatureSave& save);
};
