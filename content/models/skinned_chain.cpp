/*
 * Makes a mesh along +z bendable: BindChain ties it to joints at length × k / count and
 * BuildSkinnedChain creates nested bones at those same places, so both must be given equal count
 * and length.
 */
#include "content/models/skinned_chain.h"

#include "content/templates/template_kit.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace content {

using namespace engine;

void BindChain(Mesh& mesh, int count, float length) {
    std::vector<float> z;
    for (int k = 0; k < count; ++k) z.push_back(length * static_cast<float>(k) / static_cast<float>(count));
    Primitives::BindAlongZ(mesh, z);
}

SkinnedChain BuildSkinnedChain(Transform& parent, const std::string& rendererName, const std::string& bonePrefix, int count, float length,
                               std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const std::string& pathPrefix) {
    SkinnedChain chain;
    SceneObject& skinObject = Kit::Child(rendererName, parent);
    auto& skin = skinObject.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = std::move(mesh);
    skin.SetSharedMaterial(std::move(material));
    Transform* at = &parent;
    std::string path = pathPrefix;
    for (int k = 0; k < count; ++k) {
        const std::string name = bonePrefix + std::to_string(k);
        // The offset is local to the bone before, so steps add up: with 1.5 over six bones, bone 2
        // stands at 0.5.
        SceneObject& bone = Kit::Child(name, *at, {0, 0, k == 0 ? 0.0f : length / static_cast<float>(count)});
        path = path.empty() ? name : path + "/" + name;
        chain.bones.push_back(&bone.transform());
        chain.paths.push_back(path);
        // Bones are listed from the root on, in the order of BindChain's joints.
        skin.bones.emplace_back(&bone.transform());
        at = &bone.transform();
    }
    return chain;
}

}  // namespace content
