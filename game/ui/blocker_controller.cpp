#include "game/ui/blocker_controller.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/blocker_window.h"
#include "game/ui/window.h"
#include "game/ui/windows_controller.h"

BlockerController::BlockerController(BlockerWindow& blocker_) : blocker(blocker_) { main = this; }

BlockerController::~BlockerController() {
    if (main == this) main = nullptr;
}

void BlockerController::AddBlocker(WindowsController& windowsController, Window& window) {
    if (lastWindow) {
        windows.push_back(lastWindow);
        ++coversAmount;
    } else if (blocker) {
        blocker->Begin(windowsController);
    }
    EnableBlocker(window);
}

void BlockerController::EnableBlocker(Window& window) {
    if (blocker) blocker->SetWindow(window);
    lastWindow = window;
}

void BlockerController::DisableBlocker() {
    if (Window* leaving = lastWindow.get(); leaving && leaving->windowsController) {
        engine::Transform* home = leaving->windowsController->container;
        if (auto* rect = leaving->rectTransform()) rect->SetParent(home);
        else leaving->transform().SetParent(home, false);
    }
    // Covered popups destroyed meanwhile (their screen was disposed) are skipped.
    while (!windows.empty() && !windows.back()) {
        windows.pop_back();
        --coversAmount;
    }
    if (!windows.empty()) {
        Window& covered = *windows.back();
        windows.pop_back();
        --coversAmount;
        EnableBlocker(covered);
    } else {
        if (blocker) blocker->End();
        lastWindow = nullptr;
    }
}
