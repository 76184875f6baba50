/*
 * Holds the stage-independent logic of a creature: resizing its bone chain and adding or removing
 * placed copies of upgrades. The upgrade array itself belongs to the derived class, so the methods
 * here reach it through the virtual UpgradesCount, UpgradeAt, AppendUpgrade and RemoveUpgradeAt.
 * Changes by id go through IndexOf, and the removals of single copies end in TryRemoveUpgrade,
 * which drops an upgrade left without copies.
 */
#include "game/creature/creature_save.h"

#include <algorithm>
#include <cassert>

#include "engine/core/random.h"
#include "game/app/math_utils.h"
#include "game/creature/global_creature_data.h"

namespace Stage {

namespace {
constexpr float bodyScalePerSize = -0.25f;
}

float CreatureSave::ExtraBodySize() const {
    float sum = 0;
    for (float s : bonesSizes) sum += s;
    return sum;
}

// Bones of sizes 2, 1 and 0 have the mean 1, so GetSize receives 1 x 0.1 x -0.25 = -0.025. A
// single bone of size 1 counts double and gives -0.05.
float CreatureSave::BodyScale() const {
    const float k = bonesAmount == 1 ? 2.0f : 1.0f;
    return MathUtils::GetSize(k * (ExtraBodySize() / static_cast<float>(bonesAmount)) *
                              GlobalCreatureData::sizeChangePerSizeLevel * bodyScalePerSize);
}

// Rebuilds bonesSizes for the new count: the loop index i runs from start to count + endOffset,
// and the old size at i + sourceOffset lands at i + targetOffset. Slots that receive nothing keep
// the neutral size 0.
void CreatureSave::ChangeSkeleton(int change, int start, int endOffset, int targetOffset, int sourceOffset) {
    assert(bonesAmount + change >= 1 && "a single-bone body has no bones to remove");
    const int count = std::max(1, bonesAmount + change);
    bonesAmount = count;
    std::vector<float> sizes(static_cast<std::size_t>(count), 0.0f);
    const int old = static_cast<int>(bonesSizes.size());
    // The sizes array of a text may disagree with the bone count: copy what exists.
    for (int i = start; i < count + endOffset; ++i) {
        const int from = i + sourceOffset, to = i + targetOffset;
        if (from >= 0 && from < old && to >= 0 && to < count) sizes[static_cast<std::size_t>(to)] = bonesSizes[static_cast<std::size_t>(from)];
    }
    bonesSizes = std::move(sizes);
}

// From 3 to 5 bones, i runs from 2 to 4 and reads 0 to 2, so the old sizes move back by two and
// the new head bones are 0.
void CreatureSave::AddHeadBone() { ChangeSkeleton(GlobalCreatureData::bonesPerChange, 2, 0, 0, -2); }
// From 5 to 3 bones, i runs from 2 to 4 and writes 0 to 2, which drops the first two sizes.
void CreatureSave::RemoveHeadBone() { ChangeSkeleton(-GlobalCreatureData::bonesPerChange, 2, 2, -2, 0); }
void CreatureSave::AddTailBone() { ChangeSkeleton(GlobalCreatureData::bonesPerChange, 0, -2, 0, 0); }
void CreatureSave::RemoveTailBone() { ChangeSkeleton(-GlobalCreatureData::bonesPerChange, 0, 0, 0, 0); }

// A linear search that gives the first match, or -1; the entries must not be null.
int CreatureSave::IndexOf(std::string_view id) const {
    const int n = UpgradesCount();
    for (int i = 0; i < n; ++i)
        if (UpgradeAt(i)->id == id) return i;
    return -1;
}

std::shared_ptr<UpgradeSave> CreatureSave::GetUpgrade(std::string_view id) const {
    const int i = IndexOf(id);
    return i < 0 ? nullptr : UpgradeAt(i);
}

bool CreatureSave::AddUpgradeObject(std::string_view id, const UpgradeObjectData& data) {
    std::shared_ptr<UpgradeSave> upgrade = GetUpgrade(id);
    const bool created = !upgrade;
    if (created) {
        upgrade = CreateUpgrade(std::string(id));
        AppendUpgrade(upgrade);
    }
    upgrade->AddObjectData(data);
    return created;
}

bool CreatureSave::RemoveUpgradeObject(std::string_view id, const UpgradeObjectData& data) {
    std::shared_ptr<UpgradeSave> upgrade = GetUpgrade(id);
    if (!upgrade) return false;
    upgrade->RemoveObjectData(data);
    return TryRemoveUpgrade(upgrade);
}

bool CreatureSave::RemoveRandomUpgradeObject(std::string_view id) {
    std::shared_ptr<UpgradeSave> upgrade = GetUpgrade(id);
    if (!upgrade) return false;
    // Range excludes its upper bound, so the result is a valid index. An upgrade that is already
    // empty skips the draw and is still removed below.
    if (upgrade->ObjectsCount() > 0) upgrade->RemoveObjectDataAt(engine::Random::Range(0, upgrade->ObjectsCount()));
    return TryRemoveUpgrade(upgrade);
}

void CreatureSave::RemoveUpgrade(std::string_view id) {
    const int i = IndexOf(id);
    if (i >= 0) RemoveUpgradeAt(i);
}

// An unknown id is ignored; unlike AddUpgradeObject, this creates no upgrade.
void CreatureSave::UpdateUpgradeObjectData(std::string_view upgradeId, const UpgradeObjectData& old,
                                           const UpgradeObjectData& updated) {
    if (std::shared_ptr<UpgradeSave> upgrade = GetUpgrade(upgradeId)) upgrade->UpdateObjectData(old, updated);
}

// Compares pointers rather than ids, so that with two entries of one id the emptied one goes. This
// relies on UpgradeAt returning the same object that GetUpgrade gave.
bool CreatureSave::TryRemoveUpgrade(const std::shared_ptr<UpgradeSave>& upgrade) {
    if (upgrade->ObjectsCount() > 0) return false;
    const int n = UpgradesCount();
    for (int i = 0; i < n; ++i)
        if (UpgradeAt(i) == upgrade) {
            RemoveUpgradeAt(i);
            break;
        }
    return true;
}

}  // namespace Stage
