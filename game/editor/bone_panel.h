#pragma once
// CreatureEditor::BonePanel: the panel that sizes one bone of the body: a slider of size levels
// from -5 (thinner) to 5 (thicker), 0 the bone's natural size. Moving it resizes the bone and
// the body's scale at once.

#include "engine/core/ref.h"
#include "game/editor/window.h"

class BodyBuilder;
class CreatureBuilder;

namespace CreatureEditor {

class Bone;
class SliderHolder;

class BonePanel : public Window {
    ENGINE_COMPONENT(BonePanel)

    // The slider's range and action, and the body builder of the creature.
    void Begin(CreatureBuilder& creatureBuilder);
    // The bone being sized: the slider shows its stored size level without raising a change.
    void SetBone(Bone& newBone);
    // Stores the size level, rescales the bone and the body and keeps the handle's length. A
    // slider drag is one edit: the controller records it when the button is let go.
    void ChangeBoneSize(float value);

public:
    engine::Ref<SliderHolder> boneSize;
    // The creature's body builder, set by Begin (again after the creature is rebuilt).
    BodyBuilder* bodyBuilder = nullptr;
    engine::Ref<Bone> bone;
};

}  // namespace CreatureEditor
