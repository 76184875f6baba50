#pragma once
// UiDrawList: everything the user interface draws in one frame, for the renderer.
//
// Quads come in drawing order (back to front) and are grouped into one section per root
// canvas. Positions are in the section's canvas space: screen pixels with the origin at the
// lower-left for a screen canvas, the canvas's local units for a world canvas (the section's
// `canvasToWorld` places them in the scene). Colours are straight (not premultiplied) alpha,
// with every tint and group alpha already applied: draw with
// src × srcAlpha + dst × (1 − srcAlpha). A quad samples either nothing (white), its texture or
// the glyph atlas (an alpha-only bitmap: the colour's rgb with alpha × the sampled value).
// Texture coordinates have their origin at the lower-left of the picture, and the first row
// of the glyph atlas's bitmap is its bottom row, as an OpenGL upload of it expects.
//
// Quads are clipped to masks on the CPU when they are axis-aligned in canvas space; a quad
// that could not be clipped so (rotated under a mask) carries its clip rectangle in canvas
// space for the renderer to scissor or discard with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Texture;
class Canvas;
class GlyphAtlas;

enum class UiTextureKind : std::uint8_t { White, Texture, Glyphs };

struct UiQuad {
    // Lower-left, upper-left, upper-right, lower-right of the element's rectangle.
    std::array<Vector2, 4> position;
    std::array<Vector2, 4> uv;
    Color color;
    UiTextureKind kind = UiTextureKind::White;
    const Texture* texture = nullptr;
    bool clipped = false;  // `clip` still applies
    Rect clip;
};

struct UiDrawSection {
    const Canvas* canvas = nullptr;
    bool worldSpace = false;
    Matrix4x4 canvasToWorld;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

class UiDrawList {
public:
    std::vector<UiQuad> quads;
    std::vector<UiDrawSection> sections;
    // The atlas the glyph quads sample; its `version` tells when to upload it again.
    const GlyphAtlas* glyphAtlas = nullptr;

    void Clear() {
        quads.clear();
        sections.clear();
        glyphAtlas = nullptr;
    }
};

// A quad as a graphic produces it: axis-aligned in the element's own space.
struct UiLocalQuad {
    Rect rect;
    Rect uv{0, 0, 1, 1};
    Color color;
    UiTextureKind kind = UiTextureKind::White;
    const Texture* texture = nullptr;
    bool snapToPixels = false;  // text glyphs: keep the corners on whole pixels when possible
};

}  // namespace engine
