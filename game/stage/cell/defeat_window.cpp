/*
 * Carries out the two ways on from a defeat. Both finish in the stage controller's Restart, and a
 * revive gets there only through the reward callback, which does nothing if the window is gone by
 * then.
 */
#include "game/stage/cell/defeat_window.h"

#include "game/ads/ads_controller.h"
#include "game/stage/cell/controller.h"
#include "game/ui/windows_controller.h"

namespace Stage::Cell {

DefeatWindow::RewardVideController::RewardVideController(DefeatWindow& window_) : window(&window_) {
    window->GetWindowsController()->Create(*window->loadingWindow);
}

void DefeatWindow::RewardVideController::OnFailedToLoad(std::any, std::any) {
    if (window) window->GetWindowsController()->CloseLastOne();
}

void DefeatWindow::RewardVideController::OnReward(std::any, std::any) {
    if (!window) return;
    // Fetched before the windows close, so that nothing is read from this window afterwards.
    Stage::Cell::Controller* controller = window->Controller();
    window->GetWindowsController()->CloseStackedWindows();
    if (controller) controller->Restart();
}

void DefeatWindow::Revive() { AdsController::OnRevive(std::make_shared<RewardVideController>(*this)); }

void DefeatWindow::LoadCheckpoint() {
    GetWindowsController()->CloseLastOne();
    Stage::Cell::Controller* controller = Controller();
    // Progress is reset before the restart; the reward path leaves this call out and so keeps it.
    controller->RestartProgress();
    controller->Restart();
}

}  // namespace Stage::Cell
