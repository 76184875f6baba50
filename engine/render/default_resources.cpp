/*
 * Builds each shared fallback in a function-local static, so it is made once, on the first call,
 * and later calls return a reference to the same pointer. ParticleMaterial calls ParticleTexture,
 * so asking for the material first also builds the spot. Because the objects are shared, a change
 * made through one returned pointer shows wherever that resource is used.
 */
#include "engine/render/default_resources.h"

#include <algorithm>
#include <cmath>

#include "engine/render/primitives.h"

namespace engine::DefaultResources {

namespace {
constexpr int kParticleTextureSize = 64;
}

const std::shared_ptr<Texture>& WhiteTexture() {
    static const std::shared_ptr<Texture> texture = [] {
        auto t = Texture::Create(1, 1, "White");
        t->Fill(Color32(255, 255, 255, 255));
        return t;
    }();
    return texture;
}

const std::shared_ptr<Texture>& ParticleTexture() {
    static const std::shared_ptr<Texture> texture = [] {
        auto t = Texture::Create(kParticleTextureSize, kParticleTextureSize, "Particle");
        const float half = kParticleTextureSize * 0.5f;
        for (int y = 0; y < kParticleTextureSize; ++y)
            for (int x = 0; x < kParticleTextureSize; ++x) {
                // Pixel centres map to -1..1 around the middle: half is 32, so x = 0 gives (0.5 -
                // 32) / 32 = -0.984 and x = 63 gives +0.984.
                const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
                // The corners lie about 1.39 from the centre; without the clamp (1 - d²)² would
                // rise again there and leave them faintly visible.
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                const float a = (1.0f - d * d) * (1.0f - d * d);
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        t->SetWrapMode(TextureWrapMode::Clamp);
        t->Apply();
        return t;
    }();
    return texture;
}

const std::shared_ptr<Material>& MeshMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Default", RenderKind::Lit);
    return material;
}

const std::shared_ptr<Material>& SpriteMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Sprite", RenderKind::TransparentUnlit);
        m->cull = CullMode::Off;
        return m;
    }();
    return material;
}

const std::shared_ptr<Material>& ParticleMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Particle", RenderKind::Additive);
        m->cull = CullMode::Off;
        m->SetMainTexture(ParticleTexture());
        return m;
    }();
    return material;
}

const std::shared_ptr<Mesh>& QuadMesh() {
    static const std::shared_ptr<Mesh> mesh = Primitives::Quad();
    return mesh;
}

}  // namespace engine::DefaultResources
