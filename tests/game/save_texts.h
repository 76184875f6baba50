#pragma once
// The worked examples of the save text format, and the records they describe.

#include <string_view>

#include "game/app/player_creature_data.h"
#include "game/app/save_slot.h"

namespace SaveTexts {

// A new creature file.
inline constexpr std::string_view newCreature =
    "{stages {cell {upgrades []appVersion bonesAmount bonesSizes []texture colors [{r g b a }]}}}"
    "{{{[]0 1 [0 ]0 [{255 0 0 255 }{255 235 4 255 }]}}}";

// Three bones, texture 2, one Electro upgrade at level 1 with one placed copy.
inline constexpr std::string_view electroCreature =
    "{stages {cell {upgrades [{level objects [{rotY position {x y }size }]id }]appVersion bonesAmount bonesSizes []texture "
    "colors [{r g b a }]}}}"
    "{{{[{1 [{90 {0.25 -0.5 }0 }]\"Electro\" }]0 3 [0 0.5 0 ]2 [{255 0 0 255 }{255 235 4 255 }]}}}";

// A new creature's progress.
inline constexpr std::string_view newProgress =
    "{stage stageProgress *Stage.Cell.StageProgress {creaturesInfo {used []current []}level }}"
    "{0 {{[][]}0 }}";

inline SaveSlot ElectroSlot() {
    SaveSlot slot;
    Stage::Cell::CreatureSave& c = slot.stages.cell;
    c.bonesAmount = 3;
    c.bonesSizes = {0, 0.5f, 0};
    c.texture = 2;
    auto electro = std::make_shared<Stage::Cell::UpgradeSave>("Electro");
    electro->level = 1;
    Stage::Cell::UpgradeSave::ObjectData object;
    object.rotY = 90;
    object.position = engine::Vector2(0.25f, -0.5f);
    object.size = 0;
    electro->objects.push_back(object);
    c.upgrades.push_back(electro);
    return slot;
}

}  // namespace SaveTexts
