/*
 * Builds the recurring parts of the online windows: a titled panel, input fields with a message
 * line, buttons and texts. The helpers create their elements through the shared templates, place
 * them and return them for the caller to wire up. The transform that TitledPanel returns can serve
 * as the panel the other helpers take.
 */
#include "game/online/online_layout.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/online/account/input_field_holder.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/ui_look.h"

namespace OnlineLayout {

using namespace UiTemplates;

namespace {
// The result is dereferenced unchecked, so the component's object must have a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().GetComponent<engine::RectTransform>(); }
constexpr float fieldWidth = 720;
}  // namespace

engine::Transform& TitledPanel(engine::Transform& window, const std::string& title, engine::Vector2 size) {
    SoftPanel& panel = Panel(window, "Panel", size);
    // The title is 80 narrower than the panel: 800 wide leaves 720, or 40 free on each side when
    // centred.
    engine::Text& label = Label(panel.transform(), title, {size.x - 80, 80}, look().titleSize, engine::TextAnchor::MiddleCenter,
                                engine::Font::Style::Bold);
    // Both anchors sit at the middle of the top edge, so the title keeps its distance from it
    // whatever the panel's height.
    RectOf(label).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(label).SetAnchoredPosition({0, -70});
    return panel.transform();
}

Common::Account::InputFieldHolder& Field(engine::Transform& panel, const std::string& placeholder, const std::string& hint,
                                         float y, bool password) {
    // The height of 120 holds both parts, measured from the centre: the input, 72 high at 22,
    // spans -14 to 58, and the message, 40 high at -38, spans -58 to -18.
    engine::RectTransform& area = Area(panel, placeholder + " Field", {fieldWidth, 120});
    area.SetAnchoredPosition({0, y});
    auto& holder = area.sceneObject().AddComponent<Common::Account::InputFieldHolder>();
    engine::InputField& input = engine::DefaultControls::CreateInputField(area.transform(), placeholder, {fieldWidth, 72});
    RectOf(input).SetAnchoredPosition({0, 22});
    if (password) input.contentType = engine::InputField::ContentType::Password;
    engine::Text& message = Label(area.transform(), hint, {fieldWidth, 40}, look().bodySize * 0.72f, engine::TextAnchor::MiddleLeft);
    RectOf(message).SetAnchoredPosition({0, -38});
    holder.inputField = &input;
    holder.messageText = &message;
    holder.defaultMessage = hint;
    holder.normalColor = look().mutedText;
    holder.ShowDefaultMessage();
    return holder;
}

engine::Button& ButtonAt(engine::Transform& panel, const std::string& label, engine::Vector2 at, bool main, engine::Vector2 size) {
    // main chooses only between the two button looks; size and place do not depend on it.
    engine::Button& button = RoundedButton(panel, label, size, main ? look().button : look().quietButton);
    RectOf(button).SetAnchoredPosition(at);
    return button;
}

engine::Text& TextAt(engine::Transform& panel, const std::string& text, engine::Vector2 at, engine::Vector2 size, bool muted) {
    engine::Text& label = Label(panel, text, size, look().bodySize);
    if (muted) label.color = look().mutedText;
    RectOf(label).SetAnchoredPosition(at);
    return label;
}

}  // namespace OnlineLayout
