/*
 * Switches a window's object on and off around the overridable hooks as the controller moves it on
 * the stack. Opening and resuming activate it before the hook, suspending and closing after, so
 * these hooks run while it is switched on. Quit needs the controller that Create or Open stores.
 */
#include "game/ui/window.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/windows_controller.h"

bool Window::IsOpen() const { return sceneObject().activeSelf(); }

bool Window::IsCancellable() const { return !HasAttribute(Attributes(), Attribute::NonCancellable); }
bool Window::Popup() const { return HasAttribute(Attributes(), Attribute::Popup); }

engine::RectTransform* Window::rectTransform() const { return GetComponent<engine::RectTransform>(); }

void Window::Quit() { windowsController->Close(*this); }

// The callback runs before the window closes, so it still finds the window open.
void Window::Quit(std::any callbackData) { windowsController->InvokeCallback(*this, std::move(callbackData)); }

void Window::Create(WindowsController* wc, Window* newOwner) {
    owner = newOwner;
    windowsController = wc;
    OnCreate();
}

void Window::Open(WindowsController* wc, Window* newOwner) {
    owner = newOwner;
    windowsController = wc;
    sceneObject().SetActive(true);
    OnOpen();
}

void Window::Suspend() {
    OnSuspend();
    sceneObject().SetActive(false);
}

void Window::Resume() {
    sceneObject().SetActive(true);
    OnResume();
}

void Window::Close() {
    OnClose();
    sceneObject().SetActive(false);
}
