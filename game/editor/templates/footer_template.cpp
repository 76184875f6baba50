/*
 * Builds a row of equal buttons under the window and connects each to its work. The row's width is
 * fixed first from the button count, then add places the buttons from left to right, so the order
 * of the calls is the order on screen. The first three buttons are kept in the footer's fields and
 * call its methods; the last is not kept and runs the caller's callback.
 */
#include "game/editor/templates/footer_template.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/editor/footer.h"
#include "game/editor/templates/placing.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

namespace {
constexpr engine::Vector2 buttonSize{200, 88};
constexpr float gap = 16;
constexpr float footerMargin = 24;
// Must equal the number of add calls below, since the row's width comes from it: 4 x 200 + 3 x 16
// = 848.
constexpr int buttons = 4;
}  // namespace

CreatureEditor::Footer& BuildFooter(engine::Transform& window, std::string onwardLabel, std::function<void()> onward) {
    const Look& l = look();
    engine::SceneObject& root = engine::SceneObject::Create("Footer", &window);
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({buttons * buttonSize.x + (buttons - 1) * gap, buttonSize.y});
    Placing::Pin(rect, {1, 0}, {footerMargin, footerMargin});
    CreatureEditor::Footer& footer = root.AddComponent<CreatureEditor::Footer>();

    float x = 0;
    auto add = [&](std::string label, engine::Color color) -> engine::Button& {
        engine::Button& button = RoundedButton(rect.transform(), std::move(label), buttonSize, color);
        Placing::Pin(Placing::RectOf(button), {0, 0}, {x, 0});
        // x is shared by the calls through the reference capture, so the buttons start at 0, 216,
        // 432 and 648.
        x += buttonSize.x + gap;
        return button;
    };
    const engine::Ref<CreatureEditor::Footer> self = footer;
    footer.undoButton = add("Undo", l.quietButton);
    footer.undoButton->onClick.AddListener(self, &CreatureEditor::Footer::Undo);
    footer.redoButton = add("Redo", l.quietButton);
    footer.redoButton->onClick.AddListener(self, &CreatureEditor::Footer::Redo);
    footer.saveButton = add("Save", l.button);
    footer.saveButton->onClick.AddListener(self, &CreatureEditor::Footer::Save);
    add(std::move(onwardLabel), l.warmButton).onClick.AddListener(std::move(onward));
    return footer;
}

}  // namespace UiTemplates
