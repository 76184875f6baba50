#pragma once
// BlockerController: the one blocker layer of the app and the popups on it. A new popup covers
// the one on the layer (which waits on a stack); closing the top popup puts the covered one
// back on the layer, and closing the last one hides the layer.

#include <vector>

#include "engine/core/ref.h"

class BlockerWindow;
class Window;
class WindowsController;

class BlockerController {
public:
    // The app's blocker; set when one is made, cleared when it goes.
    static inline BlockerController* main = nullptr;

    explicit BlockerController(BlockerWindow& blocker);
    BlockerController(const BlockerController&) = delete;
    BlockerController& operator=(const BlockerController&) = delete;
    ~BlockerController();

    void AddBlocker(WindowsController& windowsController, Window& window);
    void EnableBlocker(Window& window);
    // Takes the popup on the layer off it; the covered one comes back, or the layer hides.
    void DisableBlocker();
    // Takes a covered popup out of the waiting ones (it closed while another covered it), so
    // that the layer never comes back for a popup that is gone.
    void Uncover(Window& window);

public:
    engine::Ref<BlockerWindow> blocker;
    // Covered popups, the most recently covered last.
    std::vector<engine::Ref<Window>> windows;
    // The popup on the layer; none while the layer is hidden.
    engine::Ref<Window> lastWindow;
    int coversAmount = 0;
};
