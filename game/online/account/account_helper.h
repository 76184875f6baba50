#pragma once
// AccountHelper: what the account windows share: the loading window they show while a request
// runs, and closing a finished form together with the windows it was opened from.

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/online/request.h"

class Window;
class WindowsController;

namespace Common::Account {

struct AccountHelper {
    Server::Web::Request::StatusFactory GetOpenLoadingWindow(WindowsController& windowsController) const;
    // Closes the window and every window below it that it was opened from, destroys the windows
    // the stack keeps, then runs onClose.
    void ClosePlumeAccountWindow(Window& window) const;
    // After a sign-in or sign-up from the form: closes it as above, then updates the account
    // menu that owns its stack.
    void CloseSignedInForm(Window& window) const;

    engine::Ref<engine::SceneObject> loadingWindow;
    std::function<void()> onClose;
};

}  // namespace Common::Account
