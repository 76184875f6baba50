#include "game/creature/texture_builder.h"

#include <array>
#include <cassert>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/app/global_stock.h"
#include "game/app/precondition_error.h"
#include "game/app/scene.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/creature_builder.h"

namespace {
// Four float lanes (r, g, b, a) of one pixel, computed together.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = int __attribute__((vector_size(16)));
using ByteLanes = unsigned char __attribute__((vector_size(4)));

// The mix's products by mask byte, so that each pixel only adds and blends its lanes. Every entry
// is computed with the very operations Mix applies to that byte (channel = byte / 255, then the
// product), and each lane then goes through Mix's own sums and blends, so the painted pixels are
// exactly Mix's.
struct MixTables {
    MixTables(engine::Color c0, engine::Color c1) {
        for (int b = 0; b < 256; ++b) {
            const auto i = static_cast<std::size_t>(b);
            const float channel = static_cast<float>(b) / 255.0f;
            const TextureBuilder::Pixel pixel(engine::Color(channel, channel, channel));
            primary[i] = Lanes{c0.r * pixel.primary, c0.g * pixel.primary, c0.b * pixel.primary, 0};
            secondary[i] = Lanes{c1.r * pixel.secondary, c1.g * pixel.secondary, c1.b * pixel.secondary, 0};
            // Adding 0 to the colour lanes changes nothing; the alpha lane is the opacity.
            alpha[i] = Lanes{0, 0, 0, pixel.alpha};
            opacity[i] = pixel.alpha;
        }
    }
    // By blue byte: c0 x primary weight; by red byte: c1 x secondary weight.
    alignas(16) std::array<Lanes, 256> primary, secondary;
    // By green byte.
    alignas(16) std::array<Lanes, 256> alpha;
    std::array<float, 256> opacity;
};

// As engine::Color32(Color): clamped to 0..1, scaled to 0..255 and rounded half up. For t of at
// least 0.5 (and below 2^23) t + 0.5 is exact, so truncating it rounds as lround does.
inline void StoreBytes(Lanes v, unsigned char* out) {
    const Lanes zero{0, 0, 0, 0}, one{1, 1, 1, 1}, half{0.5f, 0.5f, 0.5f, 0.5f}, scale{255, 255, 255, 255};
    v = v < zero ? zero : (v > one ? one : v);
    const Lanes t = v * scale;
    const IntLanes rounded = __builtin_convertvector(t + half, IntLanes);
    const IntLanes whole = t < half ? IntLanes{0, 0, 0, 0} : rounded;
#if defined(__SSE2__)
    // Every lane is within 0..255: the saturating packs keep it as it is.
    const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(whole), reinterpret_cast<__m128i>(whole));
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(out, &packed, 4);
#else
    const ByteLanes bytes = __builtin_convertvector(whole, ByteLanes);
    std::memcpy(out, &bytes, sizeof bytes);
#endif
}

std::string SizeText(const engine::Texture& t) { return std::to_string(t.width()) + "x" + std::to_string(t.height()); }

const std::shared_ptr<engine::Material>& MainBodyMaterial() {
    assert(GlobalStock::main && GlobalStock::main->mainBodyMaterial && "the scene has no main body material");
    return GlobalStock::main->mainBodyMaterial;
}
}  // namespace

TextureBuilder::TextureBuilder(CreatureBuilder& creatureBuilder_, const Stage::StageStock::Body& body)
    : allTextures(creatureBuilder_.qualityLevel.textures), creatureBuilder(creatureBuilder_) {
    textures[0] = body.texture;
    textures[1] = allTextures.at(static_cast<std::size_t>(creatureBuilder.creatureSave.texture));
    pixelsLength = textures[0]->width() * textures[0]->height();
    texture = engine::Texture::Create(textures[0]->width(), textures[0]->height(), "CreatureTexture");
    UpdateTexture();
    if (Scene::current == SceneName::CreatureEditor) SetMainTexture();
    else SetTexture();
}

engine::Color TextureBuilder::Mix(engine::Color c0, engine::Color c1, engine::Color base, engine::Color pattern) {
    const Pixel b(base);
    engine::Color out(c0.r * b.primary + c1.r * b.secondary, c0.g * b.primary + c1.g * b.secondary,
                      c0.b * b.primary + c1.b * b.secondary, b.alpha);
    const Pixel p(pattern);
    if (p.alpha > 0) {
        out.r = p.alpha * (c0.r * p.primary + c1.r * p.secondary) + (1 - p.alpha) * out.r;
        out.g = p.alpha * (c0.g * p.primary + c1.g * p.secondary) + (1 - p.alpha) * out.g;
        out.b = p.alpha * (c0.b * p.primary + c1.b * p.secondary) + (1 - p.alpha) * out.b;
        out.a = (p.alpha + out.a) / 2;
    }
    return out;
}

void TextureBuilder::UpdateTexture() {
    const engine::Texture& base = *textures[0];
    const engine::Texture& pattern = *textures[1];
    // Pixels are matched by index, so every mask of a quality level has the result's size.
    if (base.width() != texture->width() || base.height() != texture->height())
        throw CatalogueError("the base texture '" + base.name + "' is " + SizeText(base) + ", the creature's texture " +
                             SizeText(*texture));
    if (pattern.width() != base.width() || pattern.height() != base.height())
        throw CatalogueError("the pattern texture '" + pattern.name + "' is " + SizeText(pattern) + ", the base texture '" +
                             base.name + "' " + SizeText(base));

    const auto& colors = creatureBuilder.creatureSave.colors;
    const MixTables mix(static_cast<engine::Color>(colors[0]), static_cast<engine::Color>(colors[1]));
    const engine::Color32* B = base.GetPixels32().data();
    const engine::Color32* P = pattern.GetPixels32().data();
    unsigned char* out = texture->rawData().data();
    const Lanes ones{1, 1, 1, 1}, halfLanes{0.5f, 0.5f, 0.5f, 0.5f};
    const IntLanes alphaLane{0, 0, 0, -1};
    for (int i = 0; i < pixelsLength; ++i, out += 4) {
        const engine::Color32 b = B[i], p = P[i];
        Lanes pixel = mix.primary[b.b] + mix.secondary[b.r] + mix.alpha[b.g];
        // The pattern blends in where it has some opacity.
        const float pa = mix.opacity[p.g];
        if (pa > 0) {
            const Lanes opacity{pa, pa, pa, pa};
            const Lanes colour = opacity * (mix.primary[p.b] + mix.secondary[p.r]) + (ones - opacity) * pixel;
            const Lanes averaged = (opacity + pixel) * halfLanes;
            pixel = alphaLane ? averaged : colour;
        }
        StoreBytes(pixel, out);
    }
    texture->Apply();
}

void TextureBuilder::SetTexture(int id) {
    if (id < 0 || id >= static_cast<int>(allTextures.size()))
        throw PreconditionError("TextureBuilder::SetTexture of pattern " + std::to_string(id) + " of " +
                                std::to_string(allTextures.size()));
    creatureBuilder.creatureSave.texture = id;
    textures[1] = allTextures[static_cast<std::size_t>(id)];
    UpdateTexture();
}

void TextureBuilder::SetColor(int colorId, engine::Color32 color) {
    // A creature has a primary and a secondary colour.
    std::vector<engine::Color32> colors = creatureBuilder.creatureSave.colors;
    if ((colorId != 0 && colorId != 1) || static_cast<std::size_t>(colorId) >= colors.size())
        throw PreconditionError("TextureBuilder::SetColor of colour " + std::to_string(colorId) + " of " +
                                std::to_string(colors.size()));
    // Arrays of a save are replaced, never changed in place.
    colors[static_cast<std::size_t>(colorId)] = color;
    creatureBuilder.creatureSave.colors = std::move(colors);
    UpdateTexture();
}

void TextureBuilder::UpdateBaseTexture() {
    textures[0] = creatureBuilder.body.texture;
    UpdateTexture();
}

void TextureBuilder::SetMainTexture() { MainBodyMaterial()->SetMainTexture(texture); }

void TextureBuilder::SetTexture() {
    const std::shared_ptr<engine::Material>& main = MainBodyMaterial();
    std::shared_ptr<engine::Material> own = main->Copy();
    own->SetMainTexture(texture);
    for (engine::Renderer* renderer : creatureBuilder.Model().sceneObject().GetComponentsInChildren<engine::Renderer>()) {
        const auto& material = renderer->sharedMaterial();
        if (material && material->name == main->name) renderer->SetSharedMaterial(own);
    }
}
