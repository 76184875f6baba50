#pragma once
// UiSystem: the per-frame passes over every root canvas: layout (screen canvases sized to the
// screen, grid layouts applied, rectangles written to their Transforms) and the draw list
// (every shown graphic's quads in drawing order, with tints, group alpha and masks applied).

namespace engine {

class UiDrawList;
class GlyphAtlas;

class UiSystem {
public:
    static void UpdateLayout();
    static void BuildDrawList(UiDrawList& list);
    static void BuildDrawList(UiDrawList& list, GlyphAtlas& atlas);
};

}  // namespace engine
