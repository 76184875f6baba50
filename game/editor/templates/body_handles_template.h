#pragma once
// The body-building phase's objects in the scene: the handle put on every bone and the pair of
// body-length arrows. Both lie on the default layer, where the editor's pointer looks, and
// float above the body so that the top view shows them over it.

namespace engine {
class SceneObject;
class Transform;
}

namespace UiTemplates {

// The bone handle template (inactive): a flat round knob with a Bone and a collider.
engine::SceneObject& BuildBoneModelTemplate(engine::Transform* parent);
// The arrow holder (hidden until body building shows it): two flat arrows, the head's pointing
// to +z and the tail's to -z, each with a BodySizeArrow and a collider.
engine::SceneObject& BuildBodySizeArrowHolder(engine::Transform* parent);

}  // namespace UiTemplates
