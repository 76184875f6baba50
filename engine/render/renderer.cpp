/*
 * Keeps each renderer's material and one program-wide list of enabled renderers. OnEnable appends
 * to that list and OnDisable removes from it, so it holds plain pointers in enabling order and
 * owns none of them.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer(const Renderer& other)
    : Behaviour(other), sortingOrder(other.sortingOrder), material_(other.material_), ownsMaterial_(other.ownsMaterial_) {
    // The base list copied the pointer, so without this both renderers would edit one owned
    // material.
    if (ownsMaterial_ && material_) material_ = material_->Copy();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Cleared so that the next material() call copies this material instead of editing the shared
    // one.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Copy() : Material::Create();
        ownsMaterial_ = true;
    }
    return *material_;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    Camera* camera = Camera::main();
    return camera && camera->Sees(bounds(), sceneObject().layer());
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }

void Renderer::OnEnable() { Enabled().push_back(this); }

void Renderer::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The result stays axis-aligned: local extents (2, 1, 0) turned 90 degrees about z become (1, 2,
// 0). The absolute values keep extents from cancelling or going negative under rotation or
// mirroring.
Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    // Each world extent is the sum of the absolute matrix entries times the local extents.
    const glm::mat4& g = m;
    for (int r = 0; r < 3; ++r) {
        out.extents[r] = std::fabs(g[0][r]) * local.extents.x + std::fabs(g[1][r]) * local.extents.y +
                         std::fabs(g[2][r]) * local.extents.z;
    }
    return out;
}

}  // namespace engine
