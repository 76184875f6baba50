/*
 * Builds a creature's preview model and hangs it in a scaled container on its card;
 * MakeModelContainer or the scene must supply the container first, otherwise CreateCreature does
 * nothing.
 */
#include "game/menu/creature_holder.h"

#include "engine/core/scene_object.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/creature_builder.h"

namespace MainMenu {

engine::Transform& CreatureHolder::MakeModelContainer(engine::Transform& card, engine::Vector2 at) {
    engine::SceneObject& container = engine::SceneObject::Create("Model", &card);
    container.transform().SetLocalPosition({at.x, at.y, -previewLift});
    container.transform().SetLocalScale({previewUnits, previewUnits, previewUnits});
    modelContainer = &container.transform();
    return container.transform();
}

void CreatureHolder::CreateCreature(const CreaturesHolderInfo& info, Stage::CreatureStagesSave& creatureStages) {
    if (!info.stageStock || !info.behaviour || !modelContainer) return;
    GraphicQualityLevel::SetDifference(-1);
    CreatureBuilder builder(creatureStages.cell, *info.stageStock, *info.behaviour);
    // Multiplies with the container's scale: one creature unit becomes 0.8 * 56 = 44.8 canvas
    // units.
    builder.SetScale(previewScale);
    // False keeps the model's local placement, so the container's lift and scale apply to it.
    builder.Model().SetParent(modelContainer.get(), false);
    builder.Rotate();
}

}  // namespace MainMenu
