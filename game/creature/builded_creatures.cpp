/*
 * Carries a creature from its copied template to the finished object. Build keeps a fixed order:
 * the template's Begin and the first hook run before the model exists, End and the last hook once
 * it hangs under the creature.
 */
#include "game/creature/builded_creatures.h"

#include "game/creature/build_creature_data.h"

void BuildedCreatures::Awake() {
    main = this;
    sceneObject().SetActive(false);
}

void BuildedCreatures::OnDestroy() {
    // A newer holder may already have replaced main, and its pointer must survive this one's end.
    if (main == this) main = nullptr;
}

void BuildedCreatures::Check(const BuildCreatureData& data, const Stage::CreatureSave& save) {
    for (const auto& level : data.stageStock->qualityLevels) CreatureBuilder::Check(save, *data.stageStock, level);
}

engine::SceneObject& BuildedCreatures::InstantiateTemplate(const BuildCreatureData& data) {
    assert(data.creatureTemplate && "the build data has no creature template");
    return engine::Instantiate(*data.creatureTemplate);
}

void BuildedCreatures::Build(engine::SceneObject& object, engine::Component& creature, Stage::CreatureTemplate& creatureTemplate,
                             const BuildCreatureData& data, Stage::CreatureSave& save) {
    creatureTemplate.Begin(creature);
    data.behaviour->OnCreateCreature(creature);
    CreatureBuilder builder(data, save);
    builder.Model().SetParent(&object.transform(), true);
    creatureTemplate.End(builder);
    // The builder is local to this call, so the hook must not keep a reference to it.
    data.behaviour->OnCreatureCreated(builder);
}
