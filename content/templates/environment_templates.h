#pragma once
// The environment objects of the cell stage, each a template with its look, its volume and,
// where it moves by itself, a body that drifts in the horizontal plane.
//
//   bubble          a wobbling glassy bubble; drifting body, solid sphere
//   ice             a cluster of ice crystals that turns slowly; drifting body, solid sphere
//   iceShell        the ice that grows round a frozen creature: its default clip "freeze"
//                   grows the crystals and holds them
//   puffer          a pufferfish: drifting body, solid sphere; clips "idle" (default, it
//                   breathes) and "active" (it puffs up, spines out, and settles back)
//   seaWeed0 … 2    kelp, sea lettuce and a red fan alga, swaying; a trigger sphere over each
//   kraken          hidden in the floor until its "birth" clip (2.5 s) raises it; "idle"
//                   sways its arms. Child "Jaw" carries the bite's trigger at its centre,
//                   each arm "Tentacle<k>" two trigger capsules (off until it rises)
//   seaCurrent      a flat patch of scrolling arrows ("_BaseMap" offset, "_BaseColor"
//                   alpha) and a trigger box (off until it pushes)
//   healthPowerUp, staminaPowerUp
//                   a glowing orb with a glyph, turning; a trigger sphere

#include "engine/core/scene_object.h"

namespace content::EnvironmentTemplates {

engine::SceneObject& Bubble(engine::Transform& parent);
engine::SceneObject& Ice(engine::Transform& parent);
engine::SceneObject& IceShell(engine::Transform& parent);
engine::SceneObject& Puffer(engine::Transform& parent);
inline constexpr int seaWeedCount = 3;
engine::SceneObject& SeaWeed(int kind, engine::Transform& parent);
engine::SceneObject& Kraken(engine::Transform& parent);
engine::SceneObject& SeaCurrent(engine::Transform& parent);
engine::SceneObject& HealthPowerUp(engine::Transform& parent);
engine::SceneObject& StaminaPowerUp(engine::Transform& parent);

inline constexpr float krakenBirthLength = 2.5f;
inline constexpr int krakenArms = 8;

}  // namespace content::EnvironmentTemplates
