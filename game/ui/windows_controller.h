#pragma once
// WindowsController: one stack of windows (a screen's). Windows are made from templates the
// first time they are asked for and reused afterwards. Opening a window puts it on top with
// the previous top as its owner; closing it makes the owner the top again. In full-screen
// mode the window below is hidden while another covers it. Popups go onto the shared blocker
// layer, which keeps the rest of the screen from being touched.
//
// Templates are scene objects (usually inactive) that outlive the controller; the windows it
// makes are copies under `container`.

#include <any>
#include <functional>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/window.h"

class BlockerController;

class WindowsController {
public:
    // A window's result callback.
    using Callback = std::function<void(std::any)>;
    struct Events {
        std::function<void(Window&)> onOpen, onClose;
    };
    // Options of a stack; a stack needs none so far.
    struct Settings {};

    WindowsController(std::any controller, engine::Transform& container, BlockerController* blockerController,
                      bool fullscreen = false);
    WindowsController(const WindowsController&) = delete;
    WindowsController& operator=(const WindowsController&) = delete;

    // --- opening ---
    // Opens the template's window, making it the first time.
    Window* Create(const engine::SceneObject& windowTemplate);
    Window* Create(const engine::SceneObject& windowTemplate, Callback callback);
    template <class T> T* Create(const engine::SceneObject& windowTemplate) {
        return dynamic_cast<T*>(Create(windowTemplate));
    }
    // Puts the window on top; one already on the stack further down leaves its place for the top.
    template <class T = Window> T* Open(T& window) {
        OpenWindow(window);
        return &window;
    }

    // --- closing ---
    // Takes the window off the stack and hides it. A window further down leaves the ones above
    // it in place; a window not on the stack (closed already) is left alone.
    void Close(Window& window);
    // Closes the top window unless it is non-cancellable.
    void CloseLastOne();
    void TryCloseLastOne();
    // The back action: CloseLastOne, except that the first window never closes this way.
    void Return();
    // Closes everything above the first window, cancellable or not.
    void CloseStackedWindows();
    // Closes the window, its owner, that one's owner and so on.
    void CloseAllPrevious(Window& window);

    // --- replacing ---
    void Replace(Window& old, Window& replacement);
    void Replace(Window& old, const engine::SceneObject& windowTemplate);
    void ReplaceLastOne(Window& replacement);
    void ReplaceLastOne(const engine::SceneObject& windowTemplate);

    // --- results and events ---
    // Takes the window's callback, calls it with `value` and closes the window.
    void InvokeCallback(Window& window, std::any value);
    void SetEvents(Events value) { events = std::move(value); }

    // Destroys every window this controller made (when its screen goes away).
    void Dispose();

    // --- the stack ---
    bool IsEmpty() const { return !lastWindow; }
    bool IsAlmostEmpty() const { return lastWindow && !lastWindow->owner; }
    bool IsReturnable() const { return lastWindow && lastWindow->owner; }
    Window* LastWindow() const { return lastWindow.get(); }

    // The window made from a template, made now if there is none yet.
    Window& GetOrCreate(const engine::SceneObject& windowTemplate);

public:
    // Where windows are made.
    engine::Transform* const container;
    // The owner of the stack (the scene's controller); windows read it.
    const std::any controller;
    BlockerController* const blockerController;
    // Every window made from a template, kept for reuse.
    std::unordered_map<const engine::SceneObject*, engine::Ref<Window>> leftWindows;
    bool fullscreen = false;
    engine::Ref<Window> lastWindow;
    Events events;
    std::unordered_map<const Window*, Callback> callbacks;

private:
    void OpenWindow(Window& window);
    // Takes the window out of the stack of owners wherever it is: the top falls to its owner,
    // or the window above it takes its owner. False when the window is not on the stack.
    bool TakeOffStack(Window& window);
    void LeaveBlocker(Window& window);
};
