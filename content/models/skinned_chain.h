#pragma once
// A bendable limb: a mesh lying along +z skinned to a chain of bones, each bone the child of
// the one before, so that turning a bone bends everything beyond it (whips, feelers, fronds,
// tentacles). The renderer and the chain's first bone are siblings at the same origin.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

struct SkinnedChain {
    std::vector<engine::Transform*> bones;
    // Each bone's path from `parent` ("W0", "W0/W1", …), for clips played above it.
    std::vector<std::string> paths;
};

// Bone k stands at z = length × k / count. `mesh` must be bound with BindChain.
SkinnedChain BuildSkinnedChain(engine::Transform& parent, const std::string& rendererName, const std::string& bonePrefix, int count,
                               float length, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                               const std::string& pathPrefix = {});

// Binds a mesh lying along +z to `count` bones evenly spread over `length`.
void BindChain(engine::Mesh& mesh, int count, float length);

}  // namespace content
