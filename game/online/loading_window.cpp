#include "game/online/loading_window.h"

#include <cmath>

#include "engine/ui/text.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace Common::Server::Web {

namespace {

// Forwards to the window while it exists.
class WindowStatus : public IConnectionController {
public:
    explicit WindowStatus(engine::Ref<LoadingWindow> window) : window_(std::move(window)) {}
    void CloseConnectionStatus() override {
        if (window_) window_->CloseConnectionStatus();
    }
    void ThrowConnectionError(std::string error) override {
        // The toast belongs to the scene, not to the window: it shows even after the window went.
        Toast::Show(std::move(error));
    }
    void UpdateConnectionStatus(float progress) override {
        if (window_) window_->UpdateConnectionStatus(progress);
    }

private:
    engine::Ref<LoadingWindow> window_;
};

}  // namespace

void LoadingWindow::CloseConnectionStatus() {
    if (IsOpen()) Quit();
}

void LoadingWindow::ThrowConnectionError(std::string error) { Toast::Show(std::move(error)); }

void LoadingWindow::UpdateConnectionStatus(float progress) {
    if (text) text->text = StatusText(progress);
}

std::string LoadingWindow::StatusText(float progress) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return "Loading " + std::to_string(static_cast<long>(std::nearbyint(static_cast<double>(progress) * 100.0))) + "%";
}

Request::StatusFactory LoadingWindow::Opener(WindowsController& windowsController, const engine::SceneObject& windowTemplate) {
    return [wc = &windowsController, t = engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(&windowTemplate))]()
               -> std::shared_ptr<IConnectionController> {
        if (!t) return nullptr;
        auto* window = wc->Create<LoadingWindow>(*t);
        if (window) window->UpdateConnectionStatus(0);
        return std::make_shared<WindowStatus>(engine::Ref<LoadingWindow>(window));
    };
}

}  // namespace Common::Server::Web
