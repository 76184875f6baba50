/*
 * Runs the body-building step of the editor from the window's open and close events. Opening
 * starts the building mode in the controller's control and keeps a weak reference to it; closing
 * ends that mode if it still exists. Refresh brings the handles and the panel up to date after the
 * creature is rebuilt.
 */
#include "game/editor/body_builder_ui.h"

#include <memory>

#include "game/creature/creature_builder.h"
#include "game/creature/texture_builder.h"
#include "game/editor/bone_panel.h"
#include "game/editor/building_body.h"
#include "game/editor/camera_controller.h"
#include "game/editor/control.h"
#include "game/editor/controller.h"
#include "game/editor/footer.h"
#include "game/editor/ui.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

void BodyBuilderUI::OnOpen() {
    Controller* controller = GetController();
    if (!controller) return;
    if (controller->control) {
        controller->control->BeginBuildingBody();
        // BeginBuildingBody must come first, since back() needs a non-empty list and is expected
        // to be the new action. If it is another kind, the cast leaves buildingBody empty and
        // later calls skip it.
        buildingBody = std::dynamic_pointer_cast<BuildingBody>(
            controller->control->controlActionsController.controlActions.back());
    }
    if (bonePanel && controller->creatureBuilder) bonePanel->Begin(*controller->creatureBuilder);
    if (controller->cameraController) controller->cameraController->Center();
    if (footer) footer->Begin(*controller);
}

void BodyBuilderUI::OnClose() {
    TryCloseBonePanel();
    Controller* controller = GetController();
    if (controller && controller->creatureBuilder) controller->creatureBuilder->textureBuilder->UpdateBaseTexture();
    if (std::shared_ptr<BuildingBody> action = buildingBody.lock()) action->End();
    buildingBody.reset();
}

void BodyBuilderUI::Quit() {
    Controller* controller = GetController();
    Window::Quit();
    if (!controller) return;
    if (controller->ui) controller->ui->OpenCreatureBuilderUI();
    // Saving comes last, and also happens when there is no UI to switch.
    controller->Save();
}

void BodyBuilderUI::OpenBonePanel(Bone& bone) {
    if (!bonePanel || !windowsController) return;
    bonePanel->SetBone(bone);
    windowsController->Open(*bonePanel);
}

void BodyBuilderUI::TryCloseBonePanel() {
    if (bonePanel && windowsController && bonePanel->IsOpen()) windowsController->Close(*bonePanel);
}

void BodyBuilderUI::Refresh() {
    Controller* controller = GetController();
    if (!controller || !controller->creatureBuilder) return;
    // Closed before Begin, so the panel does not stay open on a bone chosen before the rebuild.
    TryCloseBonePanel();
    if (bonePanel) bonePanel->Begin(*controller->creatureBuilder);
    if (std::shared_ptr<BuildingBody> action = buildingBody.lock()) action->UpdateBones();
}

}  // namespace CreatureEditor
