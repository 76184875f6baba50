#pragma once
// RgbaImage: a picture being drawn in float colours with straight (not premultiplied) alpha,
// layer over layer. Sprites, icons and the contact sheet's panels are drawn with it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Texture;
}

namespace content {

class RgbaImage {
public:
    RgbaImage(int width, int height, engine::Color fill = engine::Color(1, 1, 1, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const engine::Color& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Lays a colour over a pixel with the given coverage (the colour's own alpha multiplies it).
    void Over(int x, int y, engine::Color color, float coverage);
    // Lays a layer over every pixel: `layer(u, v, pixel)` gives the colour and coverage at the
    // pixel's centre, u and v running over −1 … 1 (v up) and `pixel` being a pixel's size there.
    void Layer(const std::function<engine::Color(float u, float v, float pixel)>& layer);

    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

private:
    int width_, height_;
    std::vector<engine::Color> pixels_;
};

}  // namespace content
