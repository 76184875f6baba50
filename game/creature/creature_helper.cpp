/*
 * Keeps the player's list of creature ids in the stored settings and reads packaged enemy
 * creatures from text files. Changes to the list load the whole list, edit it in memory and write
 * it back, so two overlapping changes would lose one. Built-in creatures take another path: the id
 * is checked, turned into a file path under the current stage, and the text is deserialized into a
 * SaveSlot.
 */
#include "game/creature/creature_helper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/storage/files.h"
#include "game/app/global_info.h"
#include "game/app/storage.h"
#include "game/data/excerpt.h"
#include "game/data/input_limits.h"

std::vector<std::string> CreatureHelper::LoadAllCreaturesId() { return Storage::GetArray(StringCell::LocalCreatures); }

void CreatureHelper::SaveCreaturesId(const std::vector<std::string>& ids) { Storage::Set(StringCell::LocalCreatures, ids); }

void CreatureHelper::SaveCreatureId(std::string_view id) {
    // An id with a ';' would split the list.
    Storage::RequireValidCreatureId(id);
    std::vector<std::string> ids = LoadAllCreaturesId();
    // A known id keeps its place in the list, and nothing is written.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.emplace_back(id);
    SaveCreaturesId(ids);
}

void CreatureHelper::DeleteCreatureId(std::string_view id) {
    std::vector<std::string> ids = LoadAllCreaturesId();
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    SaveCreaturesId(ids);
}

SaveSlot CreatureHelper::LoadBuildInSlot(std::string_view creatureId) {
    // Built-in ids are names of packaged files: digits, letters and "_" only.
    const bool plain = !creatureId.empty() && std::all_of(creatureId.begin(), creatureId.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
    if (!plain) throw std::invalid_argument(QuotedExcerpt(creatureId) + " is not the id of a built-in creature");
    const std::string path =
        Storage::StreamingPath() + "Stage/" + GlobalInfo::stage().name() + "/Enemies/" + std::string(creatureId) + ".txt";
    return TxtUtils::Deserialize<SaveSlot>(engine::Files::ReadAll(path, InputLimits::creatureText));
}
