#pragma once
// The body-building window in the game's skin: a heading with a hint at the top left, the bone
// panel on the right and the footer (undo, redo, save and "Next", which moves on to building
// the creature) at the bottom right.

namespace engine {
class SceneObject;
class Transform;
}

namespace CreatureEditor {
class BonePanel;
}

namespace UiTemplates {

// The window's template (inactive), stretched over its parent.
engine::SceneObject& BuildBodyBuilderUITemplate(engine::Transform* parent);
// The bone panel alone (closed), on the right side of `parent`.
CreatureEditor::BonePanel& BuildBonePanel(engine::Transform& parent);

}  // namespace UiTemplates
