#pragma once
// UiParts: the user-interface components of one object (its graphics, fading group, mask,
// grid layout and canvas), found once and reused while the object's components stay the same,
// so the per-frame passes over every element do not search the components again and again.

#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class SceneObject;
class Graphic;
class CanvasGroup;
class RectMask;
class GridLayoutGroup;
class Canvas;

struct UiParts {
    std::vector<Graphic*> graphics;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    GridLayoutGroup* grid = nullptr;
    Canvas* canvas = nullptr;
};

class UiPartsCache {
public:
    UiPartsCache() = default;
    // A copy belongs to another object: it starts empty.
    UiPartsCache(const UiPartsCache&) {}
    UiPartsCache& operator=(const UiPartsCache&) { return *this; }

    const UiParts& Get(const SceneObject& object);

private:
    std::vector<Component*> seen_;
    std::vector<Ref<Component>> alive_;  // tells a destroyed component from a new one at its address
    std::vector<Component*> scratch_;
    UiParts parts_;
};

}  // namespace engine
