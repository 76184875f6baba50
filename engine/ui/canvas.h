#pragma once
// Canvas: the root of a tree of user-interface elements.
//
// A screen canvas covers the window. Its elements are laid out in canvas units on a
// reference resolution (1920 × 1080 by default) and scaled to the screen: with the screen
// w × h, the scale is 2^lerp(log2(w / 1920), log2(h / 1080), matchWidthOrHeight), so at 0 the
// width decides, at 1 the height, and in between the two share the stretch on other aspect
// ratios. With screenMatchMode Expand the scale is min(w / 1920, h / 1080) instead: the whole
// reference area always fits, and the longer side of any other aspect ratio widens the canvas
// (no bars, nothing cut off). The canvas rectangle is the screen size divided by that scale, so anchors keep
// elements at the screen's edges and centre. Its Transform is kept at the screen centre with
// the scale, which makes the world placement of its elements screen pixels.
//
// A world canvas is placed by its Transform like any scene object (one canvas unit is one
// unit of its local space) and its size is its RectTransform's sizeDelta; it is drawn in the
// 3D scene, and hit by pointers through the event system's screen-ray provider.
//
// Drawing and hit order: canvases by sortingOrder, then by hierarchy order; inside a canvas,
// elements in hierarchy order, later siblings on top. A Canvas inside another canvas's tree is
// an ordinary element of the outer one.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // with MatchWidthOrHeight
    float constantScaleFactor = 1.0f;  // the scale for ConstantPixelSize
    int sortingOrder = 0;
    // World canvases: screen pixels per canvas unit that text is rasterised for.
    float dynamicPixelsPerUnit = 1.0f;

    // Canvas units to screen pixels (screen canvases; 1 for world canvases).
    float scaleFactor() const;
    RectTransform& rectTransform() const;
    // No enabled Canvas above it in the hierarchy.
    bool isRootCanvas() const;

    // The maps between the Transform's world space and the canvas's drawing space: screen pixels
    // for a screen canvas, the canvas's local units for a world canvas.
    Matrix4x4 worldToCanvasSpace() const;
    // Drawing space to world space (world canvases; identity for screen canvases).
    Matrix4x4 canvasSpaceToWorld() const;

    // Sizes a screen canvas to the current screen and places its Transform; the UI runs this
    // every frame before layout.
    void UpdatePlacement();

    // Enabled root canvases in drawing order (world canvases first, then screen canvases).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
