/*
 * Shows and hides the layer and moves popups onto it. Neither SetWindow nor End moves the previous
 * popup away; the blocker controller does that.
 */
#include "game/ui/blocker_window.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/window.h"
#include "game/ui/windows_controller.h"

void BlockerWindow::Begin(WindowsController& controller) {
    windowsController = &controller;
    sceneObject().SetActive(true);
    transform().SetAsLastSibling();
}

void BlockerWindow::SetWindow(Window& popup) {
    window = popup;
    if (auto* rect = popup.rectTransform()) rect->SetParent(&transform());
    else popup.transform().SetParent(&transform(), false);
    // A covered popup stays a child of the layer, so a new or returning one must be moved in front
    // of its siblings.
    popup.transform().SetAsLastSibling();
}

void BlockerWindow::Return() {
    if (!window) return;
    // Nested popups may come from different stacks: the popup's own controller closes it.
    WindowsController* owner = window->windowsController ? window->windowsController : windowsController;
    if (owner) owner->Close(*window);
}

void BlockerWindow::End() {
    windowsController = nullptr;
    window = nullptr;
    sceneObject().SetActive(false);
}
