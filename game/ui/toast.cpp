/*
 * Shows one message at a time: Show passes it to the registered toast, and Begin sets the text and
 * starts a numbered fade that outdates the earlier ones.
 */
#include "game/ui/toast.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

void Toast::Awake() { main = this; }

void Toast::OnDestroy() {
    // Another toast may have registered since; its registration must survive this one's end.
    if (main == this) main = nullptr;
}

void Toast::Show(std::string message) {
    if (main) main->Begin(std::move(message));
    else engine::Log::Warning("toast: " + message);
}

void Toast::Begin(std::string message) {
    if (text) text->text = std::move(message);
    ++toastId;
    StartRoutine(FadeOut(toastId));
}

engine::Routine Toast::FadeOut(std::uint32_t id) {
    if (canvasGroup) canvasGroup->alpha = 1;
    co_await engine::WaitRealSeconds{visibleSeconds};
    for (float t = fadeSeconds;; t -= engine::Time::unscaledDeltaTime) {
        // A newer toast has taken over, so this fade stops without touching its alpha.
        if (toastId != id) co_return;
        if (t <= 0) {
            if (canvasGroup) canvasGroup->alpha = 0;
            co_return;
        }
        if (canvasGroup) canvasGroup->alpha = t / fadeSeconds;
        co_await engine::NextFrame{};
    }
}
