#pragma once
// Window: the base of every screen, panel and dialog. A window lives on one WindowsController's
// stack: it is made once from a template, then shown when opened and hidden when closed or
// covered, keeping its state between openings. `owner` is the window that was on top when
// this one opened; closing this one brings the owner back.

#include <any>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

class WindowsController;

class Window : public engine::Behaviour {
public:
    enum class Attribute : std::uint32_t {
        None = 0,
        Popup = 1,           // shown on the blocker layer
        NonCancellable = 2,  // the back action cannot close it
    };

    // --- overridable, in slot order ---
    virtual bool Destroyable() const { return false; }
    // The controller that opened the window. (Named with Get so that the type name
    // WindowsController stays usable inside every window class.)
    virtual WindowsController* GetWindowsController() const { return windowsController; }
    virtual Attribute Attributes() const { return Attribute::None; }
    // The window's object is shown.
    virtual bool IsOpen() const;
    virtual void OnOpen() {}
    virtual void OnCreate() {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}
    virtual void OnClose() {}

    // --- derived ---
    bool IsCancellable() const;
    bool Popup() const;
    engine::RectTransform* rectTransform() const;

    // --- closing from inside ---
    void Quit();
    // Closes the window and hands `callbackData` to the callback it was created with.
    void Quit(std::any callbackData);

    // --- called by the controller ---
    void Create(WindowsController* wc, Window* newOwner);
    void Open(WindowsController* wc, Window* newOwner);
    void Suspend();
    void Resume();
    void Close();

public:
    engine::Ref<Window> owner;
    WindowsController* windowsController = nullptr;
};

constexpr Window::Attribute operator|(Window::Attribute a, Window::Attribute b) {
    return static_cast<Window::Attribute>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAttribute(Window::Attribute set, Window::Attribute flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}
