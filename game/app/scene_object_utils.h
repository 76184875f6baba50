#pragma once
// Components added by the full name of their type (the assembly of abilities by name).

#include <string_view>

#include "engine/core/scene_object.h"

struct SceneObjectUtils {
    // A new component of the registered type with that full name, as T; none when the name is
    // unknown or names a type that is not a T (the component is not kept then).
    template <class T>
    static T* AddComponent(engine::SceneObject& object, std::string_view fullName) {
        engine::Component* component = object.AddComponent(fullName);
        if (!component) return nullptr;
        if (T* typed = dynamic_cast<T*>(component)) return typed;
        engine::DestroyImmediate(*component);
        return nullptr;
    }
};
