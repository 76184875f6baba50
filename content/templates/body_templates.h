#pragma once
// The body model templates, one per body id and quality level:
//
//   Body<id>            the model root, with an animation player whose default clip is "swim"
//     Skeleton          child 0
//       Upgrades        child 0: the parent of placed upgrades, at the origin, turned half a
//                       turn about z so that its local −y points up: parts lifted over the
//                       body to local height −1 float one unit above it
//       Bone0 … Bone<n−1>  the chain, head end (+z) first, unrotated on the body's axis
//     Body              child 1: the skinned body mesh bound to Bone0 … Bone<n−1>, drawn
//                       with the creature body material
//
// A bone's local x axis is the body's width: scaling a bone along it thickens the body there.

#include "engine/core/scene_object.h"

namespace content::BodyTemplates {

engine::SceneObject& Build(int bodyId, int quality, engine::Transform& parent);

}  // namespace content::BodyTemplates
