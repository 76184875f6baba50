/*
 * Turns float mask weights into byte textures and mixes two such textures with a pair of colours.
 * ToTexture writes the channel order that PaintMasks reads back, so a change to one needs the same
 * change in the other.
 */
#include "content/textures/mask_image.h"

#include <stdexcept>

#include "content/textures/procedural.h"
#include "engine/render/texture.h"

namespace content {

namespace {
unsigned char ToByte(float v) { return static_cast<unsigned char>(procedural::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// Each pixel starts from MaskPixel's defaults, which means full primary colour and opaque.
MaskImage::MaskImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

std::shared_ptr<engine::Texture> MaskImage::ToTexture(std::string name) const {
    auto texture = engine::Texture::Create(width_, height_, std::move(name));
    std::vector<engine::Color32> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const MaskPixel& p = pixels_[i];
        out[i] = engine::Color32(ToByte(p.secondary), ToByte(p.transparency), ToByte(p.primary), 255);
    }
    texture->SetPixels32(out);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> PaintMasks(const engine::Texture& base, const engine::Texture& pattern, engine::Color primary,
                                            engine::Color secondary) {
    // One index addresses both pixel arrays below, so unequal sizes would pair the wrong pixels or
    // read past the end.
    if (base.width() != pattern.width() || base.height() != pattern.height())
        throw std::invalid_argument("mask '" + pattern.name + "' is not the size of base mask '" + base.name + "'");
    const auto& b = base.GetPixels32();
    const auto& p = pattern.GetPixels32();
    std::vector<engine::Color32> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float bp = b[i].b / 255.0f, bs = b[i].r / 255.0f, ba = 1.0f - b[i].g / 255.0f;
        float r = primary.r * bp + secondary.r * bs, g = primary.g * bp + secondary.g * bs, bl = primary.b * bp + secondary.b * bs;
        float a = ba;
        const float pp = p[i].b / 255.0f, ps = p[i].r / 255.0f, pa = 1.0f - p[i].g / 255.0f;
        // Skipping absent pattern pixels also protects the opacity: averaging with pa = 0 would
        // halve it.
        if (pa > 0) {
            r = pa * (primary.r * pp + secondary.r * ps) + (1 - pa) * r;
            g = pa * (primary.g * pp + secondary.g * ps) + (1 - pa) * g;
            bl = pa * (primary.b * pp + secondary.b * ps) + (1 - pa) * bl;
            // With pa = 0.3 over a base opacity of 0.95, the pattern supplies 30% of the colour
            // and the result's opacity is 0.625.
            a = (pa + a) / 2;
        }
        out[i] = engine::Color32(ToByte(r), ToByte(g), ToByte(bl), ToByte(a));
    }
    auto texture = engine::Texture::Create(base.width(), base.height(), base.name + "+" + pattern.name);
    texture->SetPixels32(out);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

}  // namespace content
