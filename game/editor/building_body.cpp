/*
 * Runs the body-building phase: it shows handles on the bones and turns a press on a length arrow
 * into a drag. OnPointerDown finds what was hit by searching upward from the pointed object, opens
 * or closes the bone panel, and hands a hit arrow the save's add and remove methods for its end.
 * OnPointer then resizes through that arrow, and OnPointerUp ends it and records the edit. The
 * bodySizeArrow reference is the state between these calls: null means no drag is going on.
 */
#include "game/editor/building_body.h"

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/creature/body_builder.h"
#include "game/creature/creature_builder.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/body_size_arrow.h"
#include "game/editor/body_size_arrow_holder.h"
#include "game/editor/bone.h"
#include "game/editor/camera_controller.h"
#include "game/editor/controller.h"
#include "game/editor/stock.h"
#include "game/editor/ui.h"
#include "game/input/pointer.h"

namespace CreatureEditor {

namespace {
BodyBuilderUI* BodyUI(const Controller& controller) {
    return controller.ui ? controller.ui->bodyBuilderUI.get() : nullptr;
}

engine::Camera* ViewCamera(const Controller& controller) {
    if (controller.cameraController && controller.cameraController->camera)
        return controller.cameraController->camera.get();
    return engine::Camera::main();
}

// The screen direction in which the arrow's end of the body points, in viewport units.
engine::Vector2 ArrowDirection(const Controller& controller, bool front) {
    engine::Camera* camera = ViewCamera(controller);
    // Without a camera the head is taken to point up the screen, as it does in the top view.
    if (!camera) return {0, front ? 1.0f : -1.0f};
    const engine::Vector3 end = camera->WorldToViewportPoint({0, 0, front ? 1.0f : -1.0f});
    const engine::Vector3 centre = camera->WorldToViewportPoint({0, 0, 0});
    const engine::Vector2 d{end.x - centre.x, end.y - centre.y};
    // Looking straight along the body, both points fall on the same spot and there is no direction
    // to normalize, so plain up or down stands in.
    return d.magnitude() > 0 ? d.normalized() : engine::Vector2{0, front ? 1.0f : -1.0f};
}
}  // namespace

BuildingBody::BuildingBody(Controller& controller_) : controller(controller_) {
    ShowBones();
    if (BodySizeArrowHolder* holder = ArrowHolder())
        holder->Begin(controller.creatureBuilder->creatureSave.BodyId());
}

BodySizeArrowHolder* BuildingBody::ArrowHolder() const {
    if (!controller.stock || !controller.stock->bodySizeArrowHolder) return nullptr;
    return controller.stock->bodySizeArrowHolder->GetComponent<BodySizeArrowHolder>();
}

void BuildingBody::ShowBones() {
    bones.clear();
    if (!controller.creatureBuilder || !controller.stock || !controller.stock->boneModel) return;
    for (Bone* bone : controller.creatureBuilder->bodyBuilder->ShowBones<Bone>(*controller.stock->boneModel)) {
        // The template may be kept inactive; its copies are shown.
        if (bone) bone->sceneObject().SetActive(true);
        // A null handle is stored too, so that positions in the list stay those of the builder's
        // result.
        bones.emplace_back(bone);
    }
}

void BuildingBody::DestroyBones() {
    // At once, so that the new handles are the only ones the pointer can hit this frame.
    for (const engine::Ref<Bone>& bone : bones)
        if (bone) engine::DestroyImmediate(bone->sceneObject());
    bones.clear();
}

void BuildingBody::UpdateBones() {
    // ShowBones clears the list without destroying anything, so the old handles have to go first
    // or they would stay in the scene with nothing referring to them.
    DestroyBones();
    ShowBones();
    if (BodySizeArrowHolder* holder = ArrowHolder())
        holder->Resize(controller.creatureBuilder->creatureSave.BodyId());
}

void BuildingBody::OnPointerDown(Pointer& pointer) {
    BodyBuilderUI* ui = BodyUI(controller);
    engine::SceneObject* object = pointer.GetPointedObject();
    if (!object) {
        if (ui) ui->TryCloseBonePanel();
        return;
    }
    if (Bone* bone = object->GetComponentInParent<Bone>()) {
        if (ui) ui->OpenBonePanel(*bone);
    } else if (ui) {
        ui->TryCloseBonePanel();
    }

    BodySizeArrow* arrow = object->GetComponentInParent<BodySizeArrow>();
    if (!arrow || !controller.creatureBuilder) return;
    // From here TriggerNextOne returns false, which keeps the camera still until the reference is
    // cleared again.
    bodySizeArrow = arrow;
    BodySizeArrow::Data data;
    data.buildingBody = this;
    data.controller = controller;
    data.add = arrow->front ? BodySizeArrow::Action(&Stage::CreatureSave::AddHeadBone)
                            : BodySizeArrow::Action(&Stage::CreatureSave::AddTailBone);
    data.remove = arrow->front ? BodySizeArrow::Action(&Stage::CreatureSave::RemoveHeadBone)
                               : BodySizeArrow::Action(&Stage::CreatureSave::RemoveTailBone);
    data.bodyId = controller.creatureBuilder->creatureSave.BodyId();
    data.lastAmount = 0;
    data.pad.emplace(pointer.shared_from_this());
    // Measured once, at the press; the drag itself does not turn the view, so the direction holds
    // until release.
    data.direction = ArrowDirection(controller, arrow->front);
    arrow->Begin(std::move(data));
}

void BuildingBody::OnPointer(Pointer& pointer) {
    (void)pointer;
    if (bodySizeArrow) bodySizeArrow->Resize();
}

void BuildingBody::OnPointerUp(Pointer& pointer) {
    (void)pointer;
    // A release with no arrow held, such as after a tap on a bone, records no edit here.
    if (!bodySizeArrow) return;
    bodySizeArrow->End();
    bodySizeArrow = nullptr;
    // One drag is one edit, however many pairs of bones it changed.
    controller.RecordEdit();
}

void BuildingBody::OnEnd() {
    if (bodySizeArrow) bodySizeArrow->End();
    bodySizeArrow = nullptr;
    if (BodySizeArrowHolder* holder = ArrowHolder()) holder->End();
    DestroyBones();
}

}  // namespace CreatureEditor
