/*
 * Assembles one skinned creature body: a root with the swim clip, a skeleton of sibling bones and
 * the mesh bound to them. Creation order matters, because the skeleton must be the root's child 0
 * and the upgrades' parent the skeleton's child 0. Meshes are cached per body and quality, the
 * clip per body alone.
 */
#include "content/templates/body_templates.h"

#include <string>

#include "content/models/body_models.h"
#include "content/models/body_shape.h"
#include "content/models/model_cache.h"
#include "content/style/materials.h"
#include "content/templates/template_kit.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace content::BodyTemplates {

using namespace engine;

SceneObject& Build(int bodyId, int quality, Transform& parent) {
    const std::string key = std::to_string(bodyId) + "/" + std::to_string(quality);
    SceneObject& root = Kit::Child("Body" + std::to_string(bodyId), parent);
    Kit::Player(root, {ModelCache::Get<AnimationClip>("swim/" + std::to_string(bodyId), [&] { return BodyModels::SwimClip(bodyId); })},
                BodyModels::swimClipName);

    SceneObject& skeleton = Kit::Child(BodyModels::skeletonName, root.transform());
    Kit::Child(BodyModels::upgradesBoneName, skeleton.transform(), {}, {0, 0, 180});
    SceneObject& body = Kit::Child(BodyModels::bodyMeshName, root.transform());
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = ModelCache::Get<Mesh>("body/" + key, [&] { return BodyModels::Mesh(bodyId, quality); });
    skin.SetSharedMaterial(Materials::MainBody());
    // The mesh's weights refer to bones by their place in this list, so it must follow the index
    // i. The upgrades bone is left out and deforms nothing.
    for (int i = 0; i < BodyShape::BonesAmount(bodyId); ++i) {
        SceneObject& bone = Kit::Child(BodyModels::BoneName(i), skeleton.transform(), {0, 0, BodyShape::BoneZ(bodyId, i)});
        skin.bones.emplace_back(&bone.transform());
    }
    return root;
}

}  // namespace content::BodyTemplates
