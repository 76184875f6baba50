#pragma once
// BlockerWindow: the full-screen layer popups are shown on. It catches every touch outside the
// popup, so the screen beneath cannot be used while a popup is up. The popup on it is made a
// child of the layer, so it is drawn on top of everything the layer covers.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class Window;
class WindowsController;

class BlockerWindow : public engine::Behaviour {
    ENGINE_COMPONENT(BlockerWindow)

    // Stores the controller of the popup and shows the layer.
    void Begin(WindowsController& controller);
    // Puts the window on the layer.
    void SetWindow(Window& popup);
    // Closes the popup on the layer through its controller.
    void Return();
    // Forgets the controller and hides the layer.
    void End();

public:
    engine::Ref<Window> window;
    WindowsController* windowsController = nullptr;
};
