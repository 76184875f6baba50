#pragma once
// Toast: a short message over everything, fully visible for 2 seconds and then fading out over
// 1 second, on real time (a paused game still shows it). A newer toast replaces the text at once
// and restarts the timing. One per scene; `main` is the one of the running scene.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class Text;
}

class Toast : public engine::Behaviour {
    ENGINE_COMPONENT(Toast)
    static constexpr float visibleSeconds = 2.0f;
    static constexpr float fadeSeconds = 1.0f;

    static inline Toast* main = nullptr;

    // Shows the message on the scene's toast (in the log when the scene has none).
    static void Show(std::string message);
    void Begin(std::string message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine FadeOut(std::uint32_t id);

public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;
    // The number of the latest toast.
    std::uint32_t toastId = 0;
};
