/*
 * Keeps one popup on the blocker layer, in lastWindow, and the covered ones on a stack. AddBlocker
 * pushes the current popup before the new one takes its place, and DisableBlocker pops back to it.
 * coversAmount changes with each push and removal here, so it follows the stack's size.
 */
#include "game/ui/blocker_controller.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/ui/blocker_window.h"
#include "game/ui/window.h"
#include "game/ui/windows_controller.h"

BlockerController::BlockerController(BlockerWindow& blocker_) : blocker(blocker_) { main = this; }

BlockerController::~BlockerController() {
    // A controller made later may have replaced this one in main, and its entry must stay.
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

namespace {
// Gives a popup back to its own controller's container.
void SendHome(Window& window) {
    if (!window.windowsController) return;
    engine::Transform* home = window.windowsController->container;
    if (auto* rect = window.rectTransform()) rect->SetParent(home);
    else window.transform().SetParent(home, false);
}
}  // namespace

void BlockerController::Uncover(Window& window) {
    auto it = std::find_if(windows.begin(), windows.end(), [&](const engine::Ref<Window>& w) { return w.get() == &window; });
    // The popup on the layer is held in lastWindow, not on the stack, so passing it here changes
    // nothing.
    if (it == windows.end()) return;
    windows.erase(it);
    --coversAmount;
    SendHome(window);
}

void BlockerController::DisableBlocker() {
    if (Window* leaving = lastWindow.get()) SendHome(*leaving);
    // Covered popups destroyed meanwhile (their screen was disposed) are skipped.
    while (!windows.empty() && !windows.back()) {
        windows.pop_back();
        --coversAmount;
    }
    if (!windows.empty()) {
        Window& covered = *windows.back();
        windows.pop_back();
        --coversAmount;
        // With A covered by B, closing B makes A lastWindow again.
        EnableBlocker(covered);
    } else {
        if (blocker) blocker->End();
        // An empty lastWindow is what makes the next AddBlocker call Begin.
        lastWindow = nullptr;
    }
}
