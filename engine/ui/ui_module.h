#pragma once
// UiModule: the user interface in the frame loop. In the input poll it lays out every canvas
// and hands the frame's pointers and keys (from its input source) to the event system, so
// clicks reach their listeners before the frame's updates; in the drawing phase it lays out
// again and builds the draw list that the renderer draws after the 3D scene. Add it after
// the input module, so its source reads this frame's input, and before the renderer. Every
// window's controls can be reached with the keyboard and a gamepad through its focus
// navigation, which takes the same frame's navigation input after the pointers.

#include <functional>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_input.h"

namespace engine {

class UiModule : public Module {
public:
    using InputSource = std::function<UiInputFrame()>;

    explicit UiModule(InputSource source = {}) : source_(std::move(source)) {}

    EventSystem& eventSystem() { return events_; }
    FocusNavigation& navigation() { return navigation_; }
    void SetInputSource(InputSource source) { source_ = std::move(source); }
    const UiDrawList& drawList() const { return drawList_; }

    void PollInput() override;
    void Draw() override;

private:
    EventSystem events_;
    FocusNavigation navigation_;
    InputSource source_;
    UiDrawList drawList_;
};

}  // namespace engine
