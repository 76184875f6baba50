#pragma once
// Image: a rectangle filled with a colour or a texture. A sliced image keeps its corners at a
// fixed size and stretches the middle (a nine-slice panel): `border` is the corner size in
// canvas units and `uvBorder` the matching part of the texture, left, bottom, right, top.

#include <memory>

#include "engine/math/math.h"
#include "engine/ui/graphic.h"

namespace engine {

class Texture;

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
    enum class Type { Simple, Sliced };

    std::shared_ptr<Texture> texture;  // none: a plain colour
    Rect uvRect{0, 0, 1, 1};
    Type type = Type::Simple;
    Vector4 border{0, 0, 0, 0};
    Vector4 uvBorder{0, 0, 0, 0};
    bool fillCenter = true;

    // Rounds the corners by `radius` (at most half the shorter side of the current rectangle)
    // over `disc`, a white disc whose alpha is its coverage: its four quarters make the corners,
    // its middle the rest. No disc or no radius leaves the image as it is.
    void RoundCorners(std::shared_ptr<Texture> disc, float radius);

    void Populate(std::vector<UiLocalQuad>& out, const UiPopulateContext& context) override;
};

}  // namespace engine
