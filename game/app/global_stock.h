#pragma once
// GlobalStock: shared assets for code that has no reference of its own: the material whose main
// texture map shows a creature body's texture. `main` is the instance, set when it wakes.

#include <memory>

#include "engine/core/behaviour.h"

namespace engine {
class Material;
}

class GlobalStock : public engine::Behaviour {
    ENGINE_COMPONENT(GlobalStock)
public:
    static inline GlobalStock* main = nullptr;

    std::shared_ptr<engine::Material> mainBodyMaterial;

protected:
    void Awake() override { main = this; }
    void OnDestroy() override {
        if (main == this) main = nullptr;
    }
};
