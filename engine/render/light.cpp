/*
 * Keeps the enabled lights in the order they were enabled; a light that is disabled and enabled
 * again goes to the back, and the next one becomes main.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Light::OnEnable() { Enabled().push_back(this); }

void Light::OnDisable() {
    auto& lights = Enabled();
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

}  // namespace engine
