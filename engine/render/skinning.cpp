/*
 * Blends the positions and normals of a mesh over up to four bones per vertex. Bone matrices carry
 * the positions, while a second set, prepared once per call, carries the normals. Both output
 * lists are resized here, so their old contents don't matter.
 */
#include "engine/render/skinning.h"

namespace engine {

void SkinVertices(const Mesh& mesh, const SkinPose& pose, std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
    const auto& vertices = mesh.vertices();
    const auto& sourceNormals = mesh.normals();
    const auto& weights = mesh.boneWeights();
    const std::size_t n = vertices.size();
    // A normal count that differs from the vertex count counts as having none, and the normals
    // output is emptied.
    const bool hasNormals = sourceNormals.size() == n;
    positions.resize(n);
    normals.resize(hasNormals ? n : 0);

    // Normals follow the inverse transpose so that stretched bones keep them perpendicular.
    const std::size_t boneCount = pose.matrices.size();
    std::vector<glm::mat3> normalMatrices(boneCount);
    for (std::size_t b = 0; b < boneCount; ++b)
        normalMatrices[b] = glm::transpose(glm::inverse(glm::mat3(glm::mat4(pose.matrices[b]))));

    const glm::vec3 origin(pose.worldOrigin);
    for (std::size_t v = 0; v < n; ++v) {
        const glm::vec4 p(glm::vec3(vertices[v]), 1.0f);
        glm::vec3 position(0.0f), normal(0.0f);
        float total = 0.0f;
        if (v < weights.size()) {
            const BoneWeight& bw = weights[v];
            for (int k = 0; k < 4; ++k) {
                const float w = bw.weight[static_cast<std::size_t>(k)];
                const int bone = bw.boneIndex[static_cast<std::size_t>(k)];
                // A skipped influence adds nothing to total either, so its share goes to the world
                // origin.
                if (w == 0.0f || bone < 0 || static_cast<std::size_t>(bone) >= boneCount) continue;
                const auto b = static_cast<std::size_t>(bone);
                position += w * glm::vec3(glm::mat4(pose.matrices[b]) * p);
                if (hasNormals) normal += w * (normalMatrices[b] * glm::vec3(sourceNormals[v]));
                // With weights 0.5 and 0.25 total ends at 0.75, and the origin is added with
                // weight 0.25.
                total += w;
            }
        }
        // Every target-space point is an affine image of a world point: the missing weight
        // belongs to the world origin.
        positions[v] = position + (1.0f - total) * origin;
        if (hasNormals) {
            // Opposing normals can cancel out; a near-zero sum would divide badly, so the source
            // normal stands in.
            const float length = glm::length(normal);
            normals[v] = length > 1e-12f ? Vector3(normal / length) : sourceNormals[v];
        }
    }
}

}  // namespace engine
