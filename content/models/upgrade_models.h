#pragma once
// The visible models of the upgrades: for every upgrade id and quality level a small tree of
// meshes under one object, "Model" (the upgrade template's child 0), with its clips on an
// animation player of its own where the part moves.
//
// A model's frame: its origin is where it sits on the body's outline, +z points away from the
// body, +y up. Parts that should wear the creature's colours (fins, frills, the crest, the
// flagellum, eyelids) are drawn with the creature body material and map a strip of the back
// of the body texture; hard and glowing parts carry their own colours.
//
// Clips: "idle" (at rest, looping), "move" (while the creature swims, looping) and "active"
// (the part at work: a bite, a squeeze, a burst), where each makes sense. Mouths play
// "active" by default (a lunge plays the mouth's default clip); parts driven by their
// ability (Pump, Speedup, Ink, Poison) have no "move", so swimming never overrides them.
// Clips never key the Model object's own scale, which carries the mirror twin's sign.

#include <span>
#include <string_view>

#include "engine/core/scene_object.h"

namespace content::UpgradeModels {

// Every upgrade id with a model: the six abilities, the four mouths, the spike, the speed and
// agility parts and the visual parts (the crest is the one placed over the body).
std::span<const std::string_view> Ids();
bool IsAbility(std::string_view id);

inline constexpr const char* modelName = "Model";
// A piece that only joins a part to the body below it (the crest's keel, which reaches down
// into the body from over it). It takes no space of its own in the editor.
inline constexpr std::string_view keelName = "Keel";

// Builds the Model object of an upgrade under `parent`; throws std::invalid_argument for an
// id without a model.
engine::SceneObject& Build(std::string_view id, int quality, engine::Transform& parent);

}  // namespace content::UpgradeModels
