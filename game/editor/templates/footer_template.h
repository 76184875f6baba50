#pragma once
// The footer of both phase windows in the game's skin: undo, redo and save along the bottom
// right of the window, then the button that moves on (to the next phase, or to play).

#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace CreatureEditor {
class Footer;
}

namespace UiTemplates {

// The footer under `window`, pinned to its bottom right corner; the last button reads
// `onwardLabel` and calls `onward`. Undo, redo and save go through the footer, which finds its
// controller when its window opens.
CreatureEditor::Footer& BuildFooter(engine::Transform& window, std::string onwardLabel, std::function<void()> onward);

}  // namespace UiTemplates
