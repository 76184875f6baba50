#include "game/ui/windows_controller.h"

#include <cassert>
#include <vector>

#include "game/ui/blocker_controller.h"

WindowsController::WindowsController(std::any controller_, engine::Transform& container_,
                                     BlockerController* blockerController_, bool fullscreen_)
    : container(&container_), controller(std::move(controller_)), blockerController(blockerController_),
      fullscreen(fullscreen_) {}

Window& WindowsController::GetOrCreate(const engine::SceneObject& windowTemplate) {
    if (auto it = leftWindows.find(&windowTemplate); it != leftWindows.end() && it->second) return *it->second;
    engine::SceneObject& copy = engine::Instantiate(windowTemplate, container);
    Window* window = copy.GetComponent<Window>();
    assert(window && "a window template carries a Window");
    leftWindows[&windowTemplate] = window;
    window->Create(this, lastWindow.get());
    return *window;
}

Window* WindowsController::Create(const engine::SceneObject& windowTemplate) {
    return Open(GetOrCreate(windowTemplate));
}

Window* WindowsController::Create(const engine::SceneObject& windowTemplate, Callback callback) {
    Window* window = Create(windowTemplate);
    callbacks[window] = std::move(callback);
    return window;
}

void WindowsController::OpenWindow(Window& window) {
    // Opening the top window again would make it its own owner.
    if (lastWindow.get() == &window) return;
    // A window further down comes up: it leaves its place first, so that no window ends up
    // owning itself through the ones above it.
    if (TakeOffStack(window) && window.Popup()) LeaveBlocker(window);
    Window* previous = lastWindow.get();
    lastWindow = &window;
    if (fullscreen && previous) previous->Suspend();
    if (window.Popup() && blockerController) blockerController->AddBlocker(*this, window);
    window.Open(this, previous);
    if (events.onOpen) events.onOpen(window);
}

bool WindowsController::TakeOffStack(Window& window) {
    if (lastWindow.get() == &window) {
        lastWindow = window.owner;
        return true;
    }
    for (Window* above = lastWindow.get(); above; above = above->owner.get())
        if (above->owner.get() == &window) {
            above->owner = window.owner;
            return true;
        }
    return false;
}

void WindowsController::Close(Window& window) {
    const bool wasTop = lastWindow.get() == &window;
    // A window that is no longer on the stack was closed already: closing it again (a late
    // request closing its loading window) must not move the top.
    if (!TakeOffStack(window)) return;
    window.Close();
    if (window.Popup()) LeaveBlocker(window);
    callbacks.erase(&window);
    if (events.onClose) events.onClose(window);
    // Only the top window uncovers its owner; one closed further down was covered anyway.
    if (fullscreen && wasTop && window.owner) {
        Window& owner = *window.owner;
        owner.Resume();
        if (events.onOpen) events.onOpen(owner);
    }
}

void WindowsController::LeaveBlocker(Window& window) {
    if (!blockerController) return;
    // Only the popup shown on the layer takes the layer down; one closed while covered (or
    // closed again) just leaves the waiting ones.
    if (blockerController->lastWindow.get() == &window) blockerController->DisableBlocker();
    else blockerController->Uncover(window);
}

void WindowsController::CloseLastOne() {
    assert(lastWindow && "the stack is empty");
    if (lastWindow && lastWindow->IsCancellable()) Close(*lastWindow);
}

void WindowsController::TryCloseLastOne() {
    if (!IsEmpty()) CloseLastOne();
}

void WindowsController::Return() {
    if (IsReturnable()) CloseLastOne();
}

void WindowsController::CloseStackedWindows() {
    while (IsReturnable()) Close(*lastWindow);
}

void WindowsController::CloseAllPrevious(Window& window) {
    for (Window* w = &window; w;) {
        Window* owner = w->owner.get();
        Close(*w);
        w = owner;
    }
}

void WindowsController::Replace(Window& old, Window& replacement) {
    Close(old);
    Open(replacement);
}

void WindowsController::Replace(Window& old, const engine::SceneObject& windowTemplate) {
    Close(old);
    Create(windowTemplate);
}

void WindowsController::ReplaceLastOne(Window& replacement) {
    assert(lastWindow && "the stack is empty");
    if (lastWindow) Replace(*lastWindow, replacement);
}

void WindowsController::ReplaceLastOne(const engine::SceneObject& windowTemplate) {
    assert(lastWindow && "the stack is empty");
    if (lastWindow) Replace(*lastWindow, windowTemplate);
}

void WindowsController::InvokeCallback(Window& window, std::any value) {
    if (auto it = callbacks.find(&window); it != callbacks.end()) {
        Callback callback = std::move(it->second);
        callbacks.erase(it);
        if (callback) callback(std::move(value));
    }
    Close(window);
}

void WindowsController::Dispose() {
    // Popups of this stack leave the shared blocker layer first, so that it does not stay up
    // over a screen that is gone.
    for (auto& [windowTemplate, window] : leftWindows)
        if (window && window->Popup()) LeaveBlocker(*window);
    for (auto& [windowTemplate, window] : leftWindows)
        if (window) engine::Destroy(window->sceneObject());
    leftWindows.clear();
    callbacks.clear();
    lastWindow = nullptr;
}
