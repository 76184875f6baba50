#pragma once
// GlobalUIStock: shared UI templates: the confirmation dialog window. `main` is the instance,
// set when it wakes.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class GlobalUIStock : public engine::Behaviour {
    ENGINE_COMPONENT(GlobalUIStock)
public:
    static inline GlobalUIStock* main = nullptr;

    engine::Ref<engine::SceneObject> confirmDialog;

protected:
    void Awake() override { main = this; }
    void OnDestroy() override {
        if (main == this) main = nullptr;
    }
};
