#pragma once
// The confirmation dialog's window template: a rounded panel with the question and two
// buttons, "Cancel" and "OK". The template is inactive; windows are copies of it.

namespace engine {
class SceneObject;
class Transform;
}

namespace UiTemplates {

inline constexpr const char* confirmLabel = "OK";
inline constexpr const char* cancelLabel = "Cancel";

engine::SceneObject& BuildConfirmDialogTemplate(engine::Transform* parent = nullptr);

}  // namespace UiTemplates
