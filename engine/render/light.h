#pragma once
// Light: the scene's directional light. It shines along its object's forward axis. The
// renderer uses the first enabled light; without one it uses RenderSettings' default light.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light)

    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;

    Vector3 direction() const;
    // The first enabled light, or null.
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
