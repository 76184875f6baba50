/*
 * Applies a save's bone sizes to the skeleton of the current model. UpdateBody finds the bones,
 * sizes them and then scales the whole model; the sizes go to the bones just found, so the search
 * must come first. SetBoneSize writes the save before rescaling, because the body scale is
 * computed from the save. The bone references belong to one model, so ChangeBodySize ends by
 * running UpdateBody on the new one.
 */
#include "game/creature/body_builder.h"

#include <numeric>

#include "game/app/math_utils.h"
#include "game/creature/creature_builder.h"
#include "game/creature/global_creature_data.h"

namespace {
float MeanSize(const Stage::CreatureSave& save) {
    const float sum = std::accumulate(save.bonesSizes.begin(), save.bonesSizes.end(), 0.0f);
    return sum / static_cast<float>(save.bonesAmount);
}
}  // namespace

bool BodyBuilder::Bone::Edge() const { return id == 0 || id == static_cast<int>(bodyBuilder->bones.size()) - 1; }

BodyBuilder::BodyBuilder(CreatureBuilder& creatureBuilder_)
    : creatureBuilder(creatureBuilder_), getBoneScale([](float f) { return engine::Vector3(f, 1, 1); }) {
    // getBoneScale must be set by now: UpdateBody calls it for the bones, and an empty
    // std::function throws when called.
    UpdateBody();
}

void BodyBuilder::UpdateBody() {
    AssignBones();
    UpdateBonesSizes();
    UpdateBodyScale();
}

void BodyBuilder::AssignBones() {
    engine::Transform& skeleton = creatureBuilder.Skeleton();
    upgradesBone = &skeleton.GetChild(0);
    bones.clear();
    // Child 0 is not part of the chain, so child i becomes bone i - 1: child 3 is bones[2].
    for (int i = 1; i < skeleton.childCount(); ++i) bones.emplace_back(&skeleton.GetChild(i));
}

void BodyBuilder::UpdateBonesSizes() {
    const Stage::CreatureSave& save = creatureBuilder.creatureSave;
    for (int i = 0; i < save.bonesAmount; ++i) UpdateBoneSize(i, save.bonesSizes[static_cast<std::size_t>(i)]);
}

void BodyBuilder::UpdateBoneSize(int id, float value) {
    GetBone(id).SetLocalScale(getBoneScale(MathUtils::GetSize(value * GlobalCreatureData::sizeChangePerSizeLevel)));
}

void BodyBuilder::SetBoneSize(int id, float value) {
    // Arrays of a save are replaced, never changed in place.
    std::vector<float> sizes = creatureBuilder.creatureSave.bonesSizes;
    // at() throws on a bad id while the save is still untouched.
    sizes.at(static_cast<std::size_t>(id)) = value;
    creatureBuilder.creatureSave.bonesSizes = std::move(sizes);
    UpdateBoneSize(id, value);
    UpdateBodyScale();
}

void BodyBuilder::UpdateBodyScale() {
    scale = creatureBuilder.creatureSave.BodyScale();
    creatureBuilder.Model().SetLocalScale(engine::Vector3(scale, scale, scale));
}

float BodyBuilder::AverageBoneScale() const {
    return MathUtils::GetSize(MeanSize(creatureBuilder.creatureSave) * GlobalCreatureData::sizeChangePerSizeLevel);
}

int BodyBuilder::ChangeBodySize(const std::function<void(Stage::CreatureSave&)>& action) {
    action(creatureBuilder.creatureSave);
    // Integer division turns the bone count into the body id: 3 bones give 1, 9 give 4.
    const int id = creatureBuilder.creatureSave.bonesAmount / 2;
    creatureBuilder.SetBody(id);
    creatureBuilder.UpdateModel();
    UpdateBody();
    return id;
}

int BodyBuilder::GetNearestBoneId(engine::Vector3 point) const {
    return MathUtils::MinId(bones, [point](const engine::Ref<engine::Transform>& bone) {
        return engine::Vector3::Distance(bone->position(), point);
    });
}

BodyBuilder::Bone BodyBuilder::GetNearestBone(engine::Vector3 point) {
    const int id = GetNearestBoneId(point);
    return Bone(id, GetBone(id), *this);
}

bool BodyBuilder::GetEdgeBone(engine::Vector3 point, engine::Vector3& bonePosition) const {
    if (bones.empty()) return false;
    bonePosition = bones.front()->position();
    // The head end has the higher z. With the head at z 4 and the tail at -4, a point at 5 gives
    // true and the head's position; a point at 0 gives false, although bonePosition then holds the
    // tail's position.
    if (bonePosition.z <= point.z) return true;
    bonePosition = bones.back()->position();
    return bonePosition.z >= point.z;
}
