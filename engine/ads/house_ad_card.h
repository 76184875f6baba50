#pragma once
// HouseAdCard: the full screen of a house ad: a picture with a title and a line of text on a
// dimmed screen that takes every pointer, a countdown, and a close button that works once the
// countdown has run. A rewarded card also counts the time to its reward: closed before that,
// it was not watched. Time is real time, so a paused game does not hold the card.
//
// The card sits on its own screen canvas above every other and is kept across scene loads;
// closing it destroys it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Button;
class Text;
class Texture;

class HouseAdCard : public Behaviour {
    ENGINE_COMPONENT(HouseAdCard)
public:
    struct Content {
        std::string title;
        std::string text;
        std::shared_ptr<Texture> picture;  // none: no picture
    };
    struct Timing {
        float closableAfter = 5;  // seconds until the close button works
        float watchedAfter = 0;   // rewarded cards: seconds until the reward; 0: no reward
    };

    // Drawn above every other canvas.
    static constexpr int sortingOrder = 30000;

    // Builds the card on the screen; `onClosed` hears whether it was watched to the end.
    static HouseAdCard& Show(const Content& content, Timing timing, std::function<void(bool watched)> onClosed);

    // The close button's action: nothing until the countdown has run.
    void Close();
    // Takes the card away without a word to `onClosed`.
    void Dismiss();

    float secondsShown() const;
    bool closable() const { return secondsShown() >= timing.closableAfter; }
    bool watched() const { return timing.watchedAfter > 0 && secondsShown() >= timing.watchedAfter; }

    Timing timing;
    std::function<void(bool watched)> onClosed;
    Ref<Button> closeButton;
    Ref<Text> countdown;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    double shownAt_ = 0;
    bool closed_ = false;
};

}  // namespace engine
