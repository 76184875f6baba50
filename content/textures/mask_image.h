#pragma once
// MaskImage: a body mask being drawn. A mask holds no colours: each pixel says how much of the
// creature's primary colour (stored in blue), of its secondary colour (red) and how much
// transparency (green) it gets; the creature's two colours are mixed in when the body is
// painted. A weight sum below 1 darkens, so masks can carry soft shading too.
//
// PaintMasks is that painting for previews (the contact sheet): the base mask, then a pattern
// over it where the pattern is opaque, with the opacities averaged.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Texture;
}

namespace content {

struct MaskPixel {
    float primary = 1, secondary = 0, transparency = 0;
};

class MaskImage {
public:
    MaskImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // (0, 0) is the lower-left pixel, as in a texture.
    MaskPixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const MaskPixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Channels as bytes: red = secondary, green = transparency, blue = primary, alpha opaque.
    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

private:
    int width_, height_;
    std::vector<MaskPixel> pixels_;
};

// The creature's texture from a base mask, a pattern mask of the same size and two colours.
std::shared_ptr<engine::Texture> PaintMasks(const engine::Texture& base, const engine::Texture& pattern, engine::Color primary,
                                            engine::Color secondary);

}  // namespace content
