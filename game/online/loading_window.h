#pragma once
// LoadingWindow: the popup that shows a server request's progress ("Loading 38%"); it cannot be
// cancelled by the back action, and closes when the answer arrives. A connection error is shown
// as a toast.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/online/i_connection_controller.h"
#include "game/online/request.h"
#include "game/ui/window.h"

namespace engine {
class Text;
}
class WindowsController;

namespace Common::Server::Web {

class LoadingWindow : public Window, public IConnectionController {
    ENGINE_COMPONENT(LoadingWindow)
public:
    Attribute Attributes() const override { return Attribute::Popup | Attribute::NonCancellable; }

    void CloseConnectionStatus() override;
    void ThrowConnectionError(std::string error) override;
    void UpdateConnectionStatus(float progress) override;
    // "Loading {0}%", the percentage rounded to the nearest whole number, halves to even.
    static std::string StatusText(float progress);

    // A status factory that opens the template's loading window on that stack; the request calls
    // it when it is sent, so the stack must live until then. The window may go away with its
    // scene while the request runs; the status then shows nothing.
    static Request::StatusFactory Opener(WindowsController& windowsController, const engine::SceneObject& windowTemplate);

public:
    engine::Ref<engine::Text> text;
};

}  // namespace Common::Server::Web
