#pragma once
// A window template: an inactive object that fills its container, carrying the window class W.
// Windows controllers make their windows as copies of such templates.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace UiTemplates {

template <class W> W& WindowTemplate(engine::Transform& templates, const std::string& name) {
    engine::SceneObject& root = engine::SceneObject::Create(name, &templates);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    W& window = root.AddComponent<W>();
    root.SetActive(false);
    return window;
}

}  // namespace UiTemplates
