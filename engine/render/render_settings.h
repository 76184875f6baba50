#pragma once
// The look of the water every lit surface shares: ambient light from above and below, a rim
// of scattered light along silhouettes, and fog that fades distant things into the water.
// One set is current; scenes change it (`RenderSettings::current().fogDensity = 0.02f`).

#include "engine/math/math.h"

namespace engine {

struct RenderSettings {
    // Ambient light: `ambientSky` on surfaces facing up, `ambientGround` on those facing down.
    Color ambientSky{0.34f, 0.50f, 0.58f, 1.0f};
    Color ambientGround{0.12f, 0.20f, 0.28f, 1.0f};
    // Light scattered around silhouettes; its alpha is the strength.
    Color rimColor{0.55f, 0.85f, 0.95f, 0.35f};
    // Used when the scene has no Light.
    Vector3 defaultLightDirection{0.3f, -1.0f, 0.45f};
    Color defaultLightColor{1.0f, 0.97f, 0.9f, 1.0f};
    // Exponential fog over the distance from the camera; density 0 turns it off.
    Color fogColor{0.05f, 0.22f, 0.33f, 1.0f};
    float fogDensity = 0.0f;

    static RenderSettings& current() {
        static RenderSettings settings;
        return settings;
    }
    static void Reset() { current() = RenderSettings(); }
};

}  // namespace engine
