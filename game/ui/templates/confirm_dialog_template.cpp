/*
 * Assembles the dialog's object tree and wires it to a ConfirmDialog component on the root. That
 * component is added before the panel's contents because the later steps need it: the title label
 * is stored in it as a pointer, and each button's click is bound to one of its methods. The caller
 * gets the root back, inactive.
 */
#include "game/ui/templates/confirm_dialog_template.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

namespace {
constexpr engine::Vector2 panelSize{960, 440};
constexpr engine::Vector2 buttonSize{340, 96};
constexpr float buttonsFromBottom = 64;
constexpr float buttonsApart = 400;
}  // namespace

engine::SceneObject& BuildConfirmDialogTemplate(engine::Transform* parent) {
    const Look& l = look();
    engine::SceneObject& root = engine::SceneObject::Create("Confirm Dialog", parent);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& dialog = root.AddComponent<ConfirmDialog>();

    SoftPanel& panel = Panel(root.transform(), "Panel", panelSize);
    // The label starts empty and is 960 - 120 = 840 wide.
    engine::Text& title = Label(panel.transform(), "", {panelSize.x - 120, 220}, l.bodySize);
    title.rectTransform().SetAnchoredPosition({0, 70});
    dialog.title = &title;

    engine::Button& cancel = RoundedButton(panel.transform(), cancelLabel, buttonSize, l.quietButton);
    cancel.transform().sceneObject().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    // Measured from the middle of the panel's bottom edge: x is -400 / 2 = -200 and y is 64 + 96 /
    // 2 = 112. With 400 between the two positions and buttons 340 wide, 60 stays free between
    // them.
    cancel.sceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {-buttonsApart / 2, buttonsFromBottom + buttonSize.y / 2});
    cancel.onClick.AddListener(engine::Ref<ConfirmDialog>(dialog), &ConfirmDialog::Cancel);

    engine::Button& confirm = RoundedButton(panel.transform(), confirmLabel, buttonSize, l.button);
    confirm.sceneObject().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    confirm.sceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {buttonsApart / 2, buttonsFromBottom + buttonSize.y / 2});
    confirm.onClick.AddListener(engine::Ref<ConfirmDialog>(dialog), &ConfirmDialog::Confirm);

    root.SetActive(false);
    return root;
}

}  // namespace UiTemplates
