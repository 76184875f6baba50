#pragma once
// Renderer: the base of everything drawn (meshes, skinned meshes, sprites, particles). It holds
// the material, answers its world bounds from its geometry and transform, and whether it is
// visible: its bounds meet the main camera's view. Both answers work without a window.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    Renderer() = default;
    // A copy shares the original's shared material; a renderer that had its own copy (from
    // material()) gets a new copy of its own, so changing one never changes the other.
    Renderer(const Renderer& other);
    ~Renderer() override = default;

    // --- material ---
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use and kept from then on.
    Material& material();

    // Draw order among transparent renderers at the same distance; higher draws later.
    int sortingOrder = 0;

    // --- geometry ---
    // The world-space box around what the renderer draws.
    virtual Bounds bounds() const = 0;
    // On screen: enabled, on an active object, on a layer the main camera shows, and its
    // bounds inside the main camera's view volume. False without a main camera.
    bool isVisible() const;

    // Every renderer that is enabled on an active object, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();

    // The box around a local box after a transform.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
