/*
 * Wires the creature-building window to the editor's controller and moves its panels on and off
 * the window stack. OnOpen hands the controller to the panels and the footer, opens the upgrades
 * list, bakes the body and starts picking, so the controller must already have its builder and
 * control. The other methods look up the controller or the window stack on each call and do
 * nothing when it is missing. Apply saves before it loads the stage, and a failed save keeps the
 * player in the editor.
 */
#include "game/editor/creature_builder_ui.h"

#include <initializer_list>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/storage/files.h"
#include "engine/ui/text.h"
#include "game/app/layer.h"
#include "game/app/scene.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/creature_builder.h"
#include "game/editor/appearance_panel.h"
#include "game/editor/camera_controller.h"
#include "game/editor/control.h"
#include "game/editor/controller.h"
#include "game/editor/creature_stage.h"
#include "game/editor/footer.h"
#include "game/editor/switcher.h"
#include "game/editor/ui.h"
#include "game/editor/upgrade_information.h"
#include "game/editor/upgrade_panel.h"
#include "game/editor/upgrades_panel.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

void CreatureBuilderUI::OnOpen() {
    Controller* controller = GetController();
    if (!controller) return;
    WindowsController& windows = *GetWindowsController();
    // The panels that open over this window belong to its stack from the start, so that each
    // finds the controller before it is first shown.
    for (::Window* panel : std::initializer_list<::Window*>{appearancePanel.get(), upgradesPanel.get(), upgradePanel.get(),
                                                           upgradePanelWithLevel.get(), upgradeInformation.get()})
        if (panel && !panel->windowsController) panel->Create(&windows, this);
    // Unlike the panels below, this one takes the stage and the builder directly, so without a
    // stage it is not begun.
    if (appearancePanel && controller->creatureStage) appearancePanel->Begin(*controller->creatureStage, *controller->creatureBuilder);

    if (upgradesPanel) upgradesPanel->Begin(*controller);
    if (footer) footer->Begin(*controller);
    if (upgradePanel) upgradePanel->Begin(*controller);
    if (upgradePanelWithLevel) upgradePanelWithLevel->Begin(*controller);
    if (upgradesPanel) windows.Open(*upgradesPanel);
    // Building the stored creature has already charged the budget, so the label is filled here
    // rather than at the next payment.
    UpdateDNA();
    if (switcher) {
        switcher->Begin([this](Switcher& picked) {
            WindowsController* wc = GetWindowsController();
            if (!wc || !upgradesPanel || !appearancePanel) return;
            if (picked.First()) wc->Replace(*appearancePanel, *upgradesPanel);
            else wc->Replace(*upgradesPanel, *appearancePanel);
        });
    }
    // Placing measures against the body's surface, so the bake and the layer come before picking
    // starts and a press can move an upgrade.
    controller->BakeBodyCollider();
    controller->creatureBuilder->Model().sceneObject().SetLayer(Layer::Number::body);
    controller->control->BeginPickingUpgrades();
    if (controller->cameraController) controller->cameraController->RestoreLeftPadding();
}

void CreatureBuilderUI::Apply() {
    Controller* controller = GetController();
    if (!controller) return;
    try {
        controller->PrepareToLoadScene();
    } catch (const engine::FileError& error) {
        // The stage plays the saved creature: without a save it would play an old one.
        engine::Log::Error(std::string("the creature could not be saved: ") + error.what());
        // The exception leaves PrepareToLoadScene before its "Loading..." toast, so this is the
        // message that shows.
        Toast::Show("Could not save the creature");
        return;
    }
    Scene::Load(SceneName::CellStage);
}

void CreatureBuilderUI::UpdateDNA() {
    Controller* controller = GetController();
    if (dnaLabel && controller) dnaLabel->text = std::to_string(controller->DNA());
}

void CreatureBuilderUI::OpenUpgradeInformation(const UpgradeInfo& upgradeInfo) {
    WindowsController* wc = GetWindowsController();
    if (!wc || !upgradeInformation) return;
    wc->Open(*upgradeInformation);
    upgradeInformation->Begin(upgradeInfo);
}

void CreatureBuilderUI::CloseUpgradeInformation() {
    WindowsController* wc = GetWindowsController();
    if (wc && upgradeInformation) wc->Close(*upgradeInformation);
}

void CreatureBuilderUI::TryOpenUpgradePanel(std::shared_ptr<BuildedUpgrade> buildedUpgrade, const UpgradeObjectData& upgradeObjectData) {
    WindowsController* wc = GetWindowsController();
    // An upgrade of fixed size gets no panel even when its level can change, because this return
    // comes before the level is looked at.
    if (!wc || !buildedUpgrade || !buildedUpgrade->schema->changeableSize) return;
    UpgradePanel* panel = buildedUpgrade->schema->changeableLevel ? upgradePanelWithLevel.get() : upgradePanel.get();
    if (!panel) return;
    // Either panel may still be open for another upgrade; closing it stores that upgrade's size
    // before the new one is handed over.
    CloseUpgradePanels();
    wc->Open(*panel);
    panel->Begin(std::move(buildedUpgrade), upgradeObjectData);
}

void CreatureBuilderUI::CloseUpgradePanels() {
    WindowsController* wc = GetWindowsController();
    if (!wc) return;
    // Panels that are unset or already closed are skipped, so calling this with nothing open
    // changes nothing.
    for (UpgradePanel* panel : {upgradePanel.get(), upgradePanelWithLevel.get()})
        if (panel && panel->IsOpen()) wc->Close(*panel);
}

}  // namespace CreatureEditor
