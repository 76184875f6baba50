/*
 * Builds the toast as a pill-shaped panel on a canvas of its own, with a label inside and the
 * Toast component on the pill's object. The group's alpha starts at 0, so the pill stays unseen
 * until Toast raises it through the references handed over at the end.
 */
#include "game/ui/templates/toast_template.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/toast.h"

namespace UiTemplates {

namespace {
constexpr engine::Vector2 pillSize{1240, 120};
constexpr float fromBottom = 110;
}  // namespace

Toast& BuildToast() {
    const Look& l = look();
    engine::Canvas& canvas = OverlayCanvas("Toast Canvas", toastSortingOrder);
    SoftPanel& pill = Panel(canvas.transform(), "Toast", pillSize);
    pill.color = l.toast;
    // Half the height, 120 / 2 = 60, turns the short ends into half circles.
    pill.radius = pillSize.y / 2;
    pill.rimColor = l.toastRim;
    pill.rectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
    // Adding half the height places the pill's centre at 110 + 60 = 170, leaving 110 units free
    // beneath it.
    pill.rectTransform().SetAnchoredPosition({0, fromBottom + pillSize.y / 2});
    pill.raycastTarget = false;
    auto& group = pill.sceneObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    engine::Text& text = Label(pill.transform(), "", {pillSize.x - 96, pillSize.y}, l.bodySize);

    auto& toast = pill.sceneObject().AddComponent<Toast>();
    toast.canvasGroup = &group;
    toast.text = &text;
    return toast;
}

}  // namespace UiTemplates
