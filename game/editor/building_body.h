#pragma once
// CreatureEditor::BuildingBody: the input mode of the body-building phase. It shows a handle on
// every bone and the two body-length arrows. Pressing a handle opens the bone panel for its
// bone; pressing anything else closes it. Dragging an arrow lengthens or shortens the body at
// that end; while an arrow is dragged the camera below does not turn, otherwise every event
// goes on to it. Body building costs no DNA.

#include <vector>

#include "engine/core/ref.h"
#include "game/input/control_action.h"

namespace CreatureEditor {

class Bone;
class BodySizeArrow;
class BodySizeArrowHolder;
class Controller;

class BuildingBody : public ControlAction {
public:
    // Shows the handles and the arrows for the creature's current body.
    explicit BuildingBody(Controller& controller);

    bool TriggerNextOne() const override { return !bodySizeArrow; }
    void OnPointerDown(Pointer& pointer) override;
    void OnPointer(Pointer& pointer) override;
    void OnPointerUp(Pointer& pointer) override;
    // Hides the arrows and removes the handles.
    void OnEnd() override;

    // Removes all handles, shows them anew on the current bones and moves the arrows for the
    // current body id.
    void UpdateBones();

    Controller& controller;
    engine::Ref<BodySizeArrow> bodySizeArrow;
    // One handle per bone, head first.
    std::vector<engine::Ref<Bone>> bones;

private:
    BodySizeArrowHolder* ArrowHolder() const;
    void ShowBones();
    void DestroyBones();
};

}  // namespace CreatureEditor
