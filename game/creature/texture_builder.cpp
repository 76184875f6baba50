#include "game/creature/texture_builder.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/app/global_stock.h"
#include "game/app/scene.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/creature_builder.h"

namespace {
// Byte b read as a float channel: b / 255, looked up.
struct ByteToFloat {
    std::array<float, 256> value{};
    ByteToFloat() {
        for (int b = 0; b < 256; ++b) value[static_cast<std::size_t>(b)] = static_cast<float>(b) / 255.0f;
    }
};
const ByteToFloat byteToFloat;

inline float Channel(unsigned char b) { return byteToFloat.value[b]; }

// As engine::Color32(Color): clamped to 0..1, scaled to 0..255 and rounded.
inline unsigned char ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<unsigned char>(std::lround(v * 255.0f));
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
    const engine::Color c0 = static_cast<engine::Color>(colors[0]);
    const engine::Color c1 = static_cast<engine::Color>(colors[1]);
    const engine::Color32* B = base.GetPixels32().data();
    const engine::Color32* P = pattern.GetPixels32().data();
    unsigned char* out = texture->rawData().data();
    for (int i = 0; i < pixelsLength; ++i, out += 4) {
        const engine::Color32 b = B[i], p = P[i];
        const engine::Color mixed = Mix(c0, c1, engine::Color(Channel(b.r), Channel(b.g), Channel(b.b), Channel(b.a)),
                                        engine::Color(Channel(p.r), Channel(p.g), Channel(p.b), Channel(p.a)));
        out[0] = ToByte(mixed.r);
        out[1] = ToByte(mixed.g);
        out[2] = ToByte(mixed.b);
        out[3] = ToByte(mixed.a);
    }
    texture->Apply();
}

void TextureBuilder::SetTexture(int id) {
    assert(id >= 0 && id < static_cast<int>(allTextures.size()) && "no pattern texture with that index");
    creatureBuilder.creatureSave.texture = id;
    textures[1] = allTextures[static_cast<std::size_t>(id)];
    UpdateTexture();
}

void TextureBuilder::SetColor(int colorId, engine::Color32 color) {
    assert((colorId == 0 || colorId == 1) && "a creature has a primary and a secondary colour");
    // Arrays of a save are replaced, never changed in place.
    std::vector<engine::Color32> colors = creatureBuilder.creatureSave.colors;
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
