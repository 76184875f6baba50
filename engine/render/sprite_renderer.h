#pragma once
// SpriteRenderer: a textured rectangle of a given size in its object's local x–y plane, seen
// from −z (a sprite turned like the camera faces it). The pivot is the point of the rectangle
// at the object's origin, (0.5, 0.5) being its centre. Drawn with its material (transparent
// and unlit by default) tinted by `color`, the sprite texture in the "_BaseMap" slot.

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)

    std::shared_ptr<Texture> sprite;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white;

    // The quad's placement: the unit quad (−0.5 … 0.5) to world space.
    Matrix4x4 quadToWorldMatrix() const;
    Bounds bounds() const override;
};

}  // namespace engine
