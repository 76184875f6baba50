/*
 * Lays out a row with an arrow button at each end and a pill-shaped plate with the page label
 * between them. The PagePicker component goes on the row's root and receives pointers to both
 * buttons and the text; no click listeners are added here.
 */
#include "game/ui/templates/page_picker_template.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/pagination/page_picker.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

namespace {
constexpr float height = 96;
constexpr float arrowSize = 96;
}  // namespace

Common::Pagination::PagePicker& BuildPagePicker(engine::Transform& parent, float width) {
    const Look& l = look();
    engine::RectTransform& root = Area(parent, "Page Picker", {width, height});

    auto arrow = [&](IconKind kind, float side) -> engine::Button& {
        engine::Button& button = IconButton(root.transform(), kind, arrowSize, l.quietButton);
        auto* rect = button.sceneObject().GetComponent<engine::RectTransform>();
        rect->SetAnchors({side, 0.5f}, {side, 0.5f});
        // `side` is the anchor's x and also decides the direction: 0 moves the button 48 right
        // from the left edge, 1 moves it 48 left from the right edge.
        rect->SetAnchoredPosition({(side == 0 ? 1.0f : -1.0f) * arrowSize / 2, 0});
        return button;
    };
    engine::Button& left = arrow(IconKind::Previous, 0);
    engine::Button& right = arrow(IconKind::Next, 1);

    // A width of 800 leaves 800 - 192 - 48 = 560 for the plate, so `width` has to exceed 240.
    const engine::Vector2 plateSize{width - 2 * arrowSize - 48, height * 0.8f};
    RoundedImage& plate = Rounded(root.transform(), "Page", plateSize, l.track, plateSize.y / 2);
    plate.raycastTarget = false;
    engine::Text& text = Label(plate.transform(), "", {0, 0}, l.bodySize);
    text.rectTransform().StretchToParent();
    text.color = l.mutedText;

    auto& picker = root.sceneObject().AddComponent<Common::Pagination::PagePicker>();
    picker.leftButton = &left;
    picker.rightButton = &right;
    picker.text = &text;
    return picker;
}

}  // namespace UiTemplates
