/*
 * Creates the shared materials on demand. Each accessor keeps its material in a function-local
 * static, so it is built on the first call and the same instance is returned from then on. One
 * helper does the common setup, and the accessors add a texture and a queue number where they need
 * them. Callers receive the shared object itself, so a change to its colour or texture shows on
 * everything drawn with it.
 */
#include "content/style/materials.h"

#include "content/textures/texture_library.h"
#include "engine/render/material.h"

namespace content::Materials {

using engine::Material;
using engine::RenderKind;

namespace {
// Starts from white, the neutral tint, so that the colours of vertices and textures come through
// unchanged.
std::shared_ptr<Material> Make(const std::string& name, RenderKind kind, engine::CullMode cull = engine::CullMode::Back) {
    auto m = Material::Create(name, kind);
    m->cull = cull;
    m->SetColor(engine::Color::white);
    return m;
}
}  // namespace

const std::shared_ptr<Material>& MainBody() {
    static const std::shared_ptr<Material> m = Make(mainBodyName, RenderKind::Transparent);
    return m;
}

const std::shared_ptr<Material>& Tissue() {
    static const std::shared_ptr<Material> m = Make("Tissue", RenderKind::Lit);
    return m;
}

const std::shared_ptr<Material>& Glass() {
    static const std::shared_ptr<Material> m = Make("Glass", RenderKind::Transparent);
    return m;
}

const std::shared_ptr<Material>& GlowMesh() {
    static const std::shared_ptr<Material> m = [] {
        // Both faces are drawn: added light sums to the same result in whatever order the faces
        // come.
        auto g = Make("GlowMesh", RenderKind::Additive, engine::CullMode::Off);
        g->renderQueue = 1;
        return g;
    }();
    return m;
}

const std::shared_ptr<Material>& SparkParticles() {
    static const std::shared_ptr<Material> m = [] {
        auto p = Make("SparkParticles", RenderKind::Additive, engine::CullMode::Off);
        // Inside the static's initialiser, so the texture library is first asked when this
        // material is first needed, not at program start.
        p->SetMainTexture(TextureLibrary::Get().spark);
        p->renderQueue = 2;
        return p;
    }();
    return m;
}

const std::shared_ptr<Material>& GlowParticles() {
    static const std::shared_ptr<Material> m = [] {
        auto p = Make("GlowParticles", RenderKind::Additive, engine::CullMode::Off);
        p->SetMainTexture(TextureLibrary::Get().glow);
        p->renderQueue = 2;
        return p;
    }();
    return m;
}

const std::shared_ptr<Material>& CloudParticles() {
    static const std::shared_ptr<Material> m = [] {
        auto p = Make("CloudParticles", RenderKind::TransparentUnlit, engine::CullMode::Off);
        p->SetMainTexture(TextureLibrary::Get().cloud);
        p->renderQueue = 1;
        return p;
    }();
    return m;
}

const std::shared_ptr<Material>& Sprite() {
    static const std::shared_ptr<Material> m = [] {
        auto s = Make("Sprite", RenderKind::TransparentUnlit, engine::CullMode::Off);
        s->renderQueue = 3;
        return s;
    }();
    return m;
}

const std::shared_ptr<Material>& SpriteGlow() {
    static const std::shared_ptr<Material> m = [] {
        auto s = Make("SpriteGlow", RenderKind::Additive, engine::CullMode::Off);
        s->renderQueue = 2;
        return s;
    }();
    return m;
}

const std::shared_ptr<Material>& Background() {
    static const std::shared_ptr<Material> m = [] {
        auto b = Make("OceanBackground", RenderKind::Unlit);
        b->SetMainTexture(TextureLibrary::Get().Background(0));
        // The lowest queue number set here, which orders the ocean before glows, particles and
        // sprites.
        b->renderQueue = -10;
        return b;
    }();
    return m;
}

}  // namespace content::Materials
