/*
 * Composites float colours with unpremultiplied alpha onto a canvas, then converts it to a byte
 * texture. Layer evaluates a function at each pixel centre and hands the result to Over, so the
 * order of layers matters.
 */
#include "content/textures/rgba_image.h"

#include "content/textures/procedural.h"
#include "engine/render/texture.h"

namespace content {

using engine::Color;
using procedural::Clamp01;

RgbaImage::RgbaImage(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void RgbaImage::Over(int x, int y, Color color, float coverage) {
    const float a = Clamp01(color.a * coverage);
    if (a <= 0) return;
    Color& d = at(x, y);
    // Half-opaque over half-opaque gives 0.75; dividing by that below keeps the colours
    // unpremultiplied, with the new colour weighing two thirds.
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0) return;
    d.r = (color.r * a + d.r * d.a * (1.0f - a)) / outA;
    d.g = (color.g * a + d.g * d.a * (1.0f - a)) / outA;
    d.b = (color.b * a + d.b * d.a * (1.0f - a)) / outA;
    // Alpha is stored last because the three channels above need the old value.
    d.a = outA;
}

void RgbaImage::Layer(const std::function<Color(float u, float v, float pixel)>& layer) {
    // One pixel's width along the shorter side, in the -1 to 1 coordinates: 2/256 for 256 pixels.
    const float pixel = 2.0f / static_cast<float>(width_ < height_ ? width_ : height_);
    for (int y = 0; y < height_; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height_) * 2.0f - 1.0f;
        for (int x = 0; x < width_; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width_) * 2.0f - 1.0f;
            const Color c = layer(u, v, pixel);
            // The layer's alpha goes in as coverage with the colour's own alpha set to 1, so it is
            // applied once, not squared.
            Over(x, y, Color(c.r, c.g, c.b, 1.0f), c.a);
        }
    }
}

std::shared_ptr<engine::Texture> RgbaImage::ToTexture(std::string name) const {
    auto texture = engine::Texture::Create(width_, height_, std::move(name));
    std::vector<engine::Color32> out(pixels_.size());
    auto byte = [](float v) { return static_cast<unsigned char>(Clamp01(v) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        out[i] = engine::Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    }
    texture->SetPixels32(out);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

}  // namespace content
