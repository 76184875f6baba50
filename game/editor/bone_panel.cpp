/*
 * Connects the size slider to the body builder. Begin gives the slider its range and callback,
 * SetBone shows a bone's stored level on it, and slider changes come back through ChangeBoneSize
 * to the builder and the handle. Begin has to run before SetBone, which otherwise just remembers
 * the bone.
 */
#include "game/editor/bone_panel.h"

#include <cstddef>

#include "game/creature/body_builder.h"
#include "game/creature/creature_builder.h"
#include "game/creature/global_creature_data.h"
#include "game/editor/bone.h"
#include "game/editor/controller.h"
#include "game/editor/slider_holder.h"

namespace CreatureEditor {

void BonePanel::Begin(CreatureBuilder& creatureBuilder) {
    bodyBuilder = creatureBuilder.bodyBuilder.get();
    if (!boneSize) return;
    SliderHolder::Value value;
    value.min = GlobalCreatureData::minBoneSize;
    value.max = GlobalCreatureData::maxBoneSize;
    value.step = 1;
    value.onChange = [self = engine::Ref<BonePanel>(this)](float v) {
        if (self) self->ChangeBoneSize(v);
    };
    boneSize->Begin(value);
}

void BonePanel::SetBone(Bone& newBone) {
    bone = newBone;
    if (!boneSize || !bodyBuilder) return;
    const auto& sizes = bodyBuilder->creatureBuilder.creatureSave.bonesSizes;
    const auto id = static_cast<std::size_t>(newBone.id);
    // A bone whose index lies past the end of the stored list shows level 0.
    boneSize->UpdateValue(id < sizes.size() ? sizes[id] : 0);
}

void BonePanel::ChangeBoneSize(float value) {
    // The controller may have rebuilt the creature since Begin (an undo): size the body shown.
    Controller* controller = GetController();
    if (controller && controller->creatureBuilder) bodyBuilder = controller->creatureBuilder->bodyBuilder.get();
    if (!bone || !bodyBuilder) return;
    bodyBuilder->SetBoneSize(bone->id, value);
    // The handle's scale is the inverse of the bone's, so it is taken after the bone is resized.
    bone->RestoreScale();
}

}  // namespace CreatureEditor
