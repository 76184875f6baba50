#pragma once
// CreatureEditor::Bone: the handle shown on one bone of the body while the body is built. It is
// a child of its bone and is hit by the pointer; tapping it opens the bone panel for that bone.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace CreatureEditor {

class Bone : public engine::Behaviour {
    ENGINE_COMPONENT(Bone)

    void Begin(int newId, engine::Transform& bone);
    // The handle keeps its length along the body however its bone is scaled: its local z scale
    // becomes the inverse of the bone's.
    void RestoreScale();

public:
    // Index of the bone, 0 at the head.
    int id = 0;
    // The bone's transform; the handle is its child.
    engine::Ref<engine::Transform> parent;
};

}  // namespace CreatureEditor
