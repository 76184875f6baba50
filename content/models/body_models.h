#pragma once
// The creature body models: for each body id (1, 3, 5, 7 or 9 bones) and quality level, a
// soft, slightly flattened body along z with its head end at +z, skinned to its chain of
// bones, and a gentle swimming clip for its skeleton.
//
// The skin binds each vertex to the one or two bones nearest along the body, so that a bone
// stretched along its local x axis (the body's width) thickens the body around it. Bones
// stand on the body's axis, unrotated, as siblings under the skeleton.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class Mesh;
}  // namespace engine

namespace content::BodyModels {

// The skinned body mesh: texture coordinates in the body layout of BodyShape, one bind pose
// per bone (bone i at (0, 0, BodyShape::BoneZ(i)) of the mesh's space), bone 0 at the head.
std::shared_ptr<engine::Mesh> Mesh(int bodyId, int quality);

// The names of the skeleton's children.
inline const std::string skeletonName = "Skeleton";
inline const std::string upgradesBoneName = "Upgrades";
inline const std::string bodyMeshName = "Body";
std::string BoneName(int bone);

// The default clip, "swim": a wave that runs from head to tail, stronger towards the tail,
// looping every `swimPeriod` seconds. It turns and shifts the bones only, so it never undoes
// the bones' sizes. Its tracks are relative to the model root.
inline constexpr float swimPeriod = 1.6f;
inline const std::string swimClipName = "swim";
std::shared_ptr<engine::AnimationClip> SwimClip(int bodyId);

}  // namespace content::BodyModels
