#pragma once
// CanvasGroup: a fading group. Its alpha multiplies into every element below it, and it can
// make the controls below it non-interactable or let pointers pass through them
// (blocksRaycasts off). Groups nest: alphas multiply, and any group on the way up that is not
// interactable or does not block raycasts decides, unless a group ignores its parents.

#include "engine/core/component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // --- what the groups above an object say (the object's own group included) ---
    static float GroupAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace engine
