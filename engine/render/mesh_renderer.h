#pragma once
// MeshRenderer: draws a mesh at its object's placement with one material.

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)

    std::shared_ptr<Mesh> mesh;

    Bounds bounds() const override;
};

}  // namespace engine
