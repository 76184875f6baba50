/*
 * Builds one screen of six cards, each showing a kind of standard control in a fixed starting
 * state. Small helpers name, place and return a component, so a control can be created, renamed
 * and positioned in one expression. Controls that drive a label do so through listeners holding a
 * Ref to it; starting values are set without notification, so the builders call the same function
 * once by hand to fill the label. Build makes the water first, then the cards, and last attaches
 * the component that opens one drop-down on waking.
 */
#include "game/scenes/ui_test_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/ui_look.h"

namespace Scenes::UiTest {

using namespace engine;

namespace {

// Cards: three columns and two rows below a title band, in reference units from the centre.
constexpr Vector2 cardSize{580, 440};
// Columns are 620 apart and cards 580 wide, which leaves a gap of 40.
constexpr float columnX[3] = {-620, 0, 620};
// The rows are 480 apart with cards 440 high, so the gap is 40 here too. The upper row ends at 205
// + 220 = 425, below the title band.
constexpr float rowY[2] = {205, -275};
constexpr float titleY = 478;

// Options are chosen by position in this list, so reordering it changes what the drop-downs show
// at the start.
const std::vector<std::string> waters = {"Reef", "Kelp", "Lagoon", "Trench"};

// Returns the component it was given, so it can wrap a creation call and be wrapped by At in turn.
template <class T>
T& Named(T& component, std::string name) {
    component.sceneObject().name = std::move(name);
    return component;
}

// The position is relative to the component's current anchors, so changing those afterwards moves
// it. The object must have a RectTransform. The template keyword is needed because the type of
// component depends on T.
template <class T>
T& At(T& component, Vector2 position) {
    component.sceneObject().template GetComponent<RectTransform>()->SetAnchoredPosition(position);
    return component;
}

const UiTemplates::Look& skin() { return UiTemplates::look(); }

// The default colour is looked up at each call, not once at start-up. Raycasts are off so that a
// label never takes the pointer from a control.
Text& Label(Transform& parent, std::string name, std::string text, float size, Vector2 box, Vector2 position,
            TextAnchor alignment = TextAnchor::MiddleCenter, Color color = skin().text) {
    Text& label = Named(DefaultControls::CreateText(parent, std::move(text), size, box), std::move(name));
    label.alignment = alignment;
    label.color = color;
    label.raycastTarget = false;
    return At(label, position);
}

// A vertical gradient from the deep (bottom) to the shallows (top), stretched over the screen.
std::shared_ptr<Texture> WaterGradient() {
    // One pixel of width is enough because the colour changes only with height. Dividing by rows -
    // 1 makes the ends exact: row 0 is the pure deep colour and row 31 the pure shallow one.
    constexpr int rows = 32;
    auto t = Texture::Create(1, rows, "WaterGradient");
    for (int y = 0; y < rows; ++y)
        t->SetPixel(0, y, Color::Lerp(skin().abyss, skin().shallows, static_cast<float>(y) / (rows - 1)));
    // Repeating would let filtering blend the top row with the bottom one at the edges of the
    // stretched image.
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->Apply();
    return t;
}

// A single cell seen through the microscope: a foam-pale body inside an aqua membrane with a
// coral nucleus, transparent around it.
std::shared_ptr<Texture> CellPicture() {
    constexpr int size = 96;
    auto t = Texture::Create(size, size, "Cell");
    // For 96 pixels the centre is 47.5, midway between the two middle pixels, and the radius
    // 44.16, which leaves a clear margin around the cell.
    const float centre = (size - 1) * 0.5f, radius = size * 0.46f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre as a share of the radius: 0 in the middle, 1 on the rim.
            const float d = std::hypot(x - centre, y - centre) / radius;
            // The same measure for the nucleus, whose centre lies about 7.7 pixels towards higher
            // x and 5.8 towards lower y, with a radius of about 15.
            const float nucleus = std::hypot(x - centre - size * 0.08f, y - centre + size * 0.06f) / (radius * 0.34f);
            // Pure body colour up to 0.55 of the radius, then a blend that reaches the full
            // membrane colour at 0.9.
            Color c = Color::Lerp(skin().text, skin().accent, Mathf::Clamp01((d - 0.55f) / 0.35f));
            // The nucleus keeps its own colour up to 0.8 of its radius and fades into the colour
            // computed above by 1, so there is no hard edge where the test stops applying.
            if (nucleus < 1) c = Color::Lerp(skin().warmButton, c, Mathf::Clamp01((nucleus - 0.8f) / 0.2f));
            // (1 - d) * radius is the distance to the rim in pixels: half a pixel inside gives
            // 0.5, one or more gives 1, and outside is clamped to 0.
            c.a = Mathf::Clamp01((1.0f - d) * radius);  // a one-pixel soft rim
            t->SetPixel(x, y, c);
        }
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->Apply();
    return t;
}

// column is 0 to 2 and row 0 or 1, with row 0 on top; both index the position tables unchecked.
UiTemplates::SoftPanel& Card(Transform& canvas, const char* name, const char* title, int column, int row) {
    UiTemplates::SoftPanel& card = UiTemplates::Panel(canvas, name, cardSize);
    card.raycastTarget = false;
    At(card, {columnX[column], rowY[row]});
    Text& heading = Label(card.transform(), std::string(name) + "Title", title, skin().labelSize, {cardSize.x - 48, 52},
                          {0, 0}, TextAnchor::MiddleLeft, skin().heading);
    RectTransform& rt = heading.rectTransform();
    // Hangs the heading from the card's top edge. The position is set after anchors and pivot
    // because it is measured from them, and it replaces the {0, 0} passed to Label.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -14});
    return card;
}

void BuildImageCard(Transform& canvas) {
    Transform& card = Card(canvas, "CardImage", "Image and text", 0, 0).transform();
    // A white tint leaves the texture's own colours unchanged.
    Image& cell = Named(DefaultControls::CreateImage(card, "Image", Color::white, {170, 170}), "CellImage");
    cell.texture = CellPicture();
    At(cell, {-170, 70});
    At(Named(DefaultControls::CreateImage(card, "Image", skin().sand, {170, 26}), "SandSwatch"), {-170, -40});
    Label(card, "AccentLabel", "Żółw", skin().displaySize, {300, 110}, {110, 80});
    Text& paragraph = Label(card, "Paragraph",
                            "Plankton drift with the currents: a longer text wraps inside its own rectangle, "
                            "line after line.",
                            skin().captionSize, {520, 120}, {0, -135}, TextAnchor::UpperLeft);
    paragraph.horizontalOverflow = Text::HorizontalOverflow::Wrap;
}

void BuildButtonCard(Transform& canvas) {
    Transform& card = Card(canvas, "CardButton", "Button and toggles", 1, 0).transform();
    Button& button = At(Named(DefaultControls::CreateButton(card, "Press me", {320, 84}), "PressButton"), {0, 105});
    Text& count = Label(card, "ClickCount", "Clicks: 0", skin().labelSize, {400, 48}, {0, 28});
    // The counter must outlive this function, and copies of the listener must share it, so it is
    // held by a shared_ptr that the lambda captures by value.
    auto clicks = std::make_shared<int>(0);
    button.onClick.AddListener([clicks, label = Ref<Text>(&count)] {
        ++*clicks;
        if (Text* t = label.get()) t->text = "Clicks: " + std::to_string(*clicks);
    });
    Toggle& lights = At(Named(DefaultControls::CreateToggle(card, "Lights", {400, 60}), "LightsToggle"), {0, -60});
    lights.SetIsOnWithoutNotify(true);
    Toggle& bubbles = At(Named(DefaultControls::CreateToggle(card, "Bubbles", {400, 60}), "BubblesToggle"), {0, -140});
    bubbles.SetIsOnWithoutNotify(false);
}

void BuildSliderCard(Transform& canvas) {
    Transform& card = Card(canvas, "CardSlider", "Sliders", 2, 0).transform();
    Text& depthLabel = Label(card, "DepthLabel", "", skin().labelSize, {460, 48}, {0, 112});
    Slider& depth = At(Named(DefaultControls::CreateSlider(card, {460, 44}), "DepthSlider"), {0, 56});
    // Range and whole-number mode come before the value, so that 7 is set under the limits it
    // belongs to.
    depth.SetMinValue(0);
    depth.SetMaxValue(10);
    depth.SetWholeNumbers(true);
    auto showDepth = [label = Ref<Text>(&depthLabel)](float value) {
        // Rounds before the cast because a cast alone cuts towards zero: a value just under 7
        // would read as 6.
        if (Text* t = label.get()) t->text = "Depth: " + std::to_string(static_cast<int>(std::lround(value))) + " m";
    };
    depth.onValueChanged.AddListener(showDepth);
    depth.SetValueWithoutNotify(7);
    // The value was set without notifying the listener, so the label would stay empty without this
    // call.
    showDepth(depth.value());

    Text& lightLabel = Label(card, "LightLabel", "", skin().labelSize, {460, 48}, {0, -40});
    Slider& light = At(Named(DefaultControls::CreateSlider(card, {460, 44}), "LightSlider"), {0, -96});
    auto showLight = [label = Ref<Text>(&lightLabel)](float value) {
        // The range is left at its default and the value is shown as a percentage: 0.25 gives "25
        // %", and 0.256 gives 26 after rounding.
        if (Text* t = label.get()) t->text = "Light: " + std::to_string(static_cast<int>(std::lround(value * 100))) + " %";
    };
    light.onValueChanged.AddListener(showLight);
    light.SetValueWithoutNotify(0.25f);
    showLight(light.value());
}

// value is an index into waters: 0 selects Reef and 1 selects Kelp.
Dropdown& WaterDropdown(Transform& card, const char* name, Vector2 position, int value) {
    Dropdown& d = At(Named(DefaultControls::CreateDropdown(card, waters, {250, 64}), name), position);
    d.style.padding = 5;
    d.SetValueWithoutNotify(value);
    return d;
}

// Returns the second drop-down so that Build can have it opened once all cards exist.
Dropdown& BuildDropdownCard(Transform& canvas) {
    Transform& card = Card(canvas, "CardDropdown", "Drop-downs", 0, 1).transform();
    WaterDropdown(card, "ReefDropdown", {-140, 110}, 0);
    return WaterDropdown(card, "OpenDropdown", {140, 110}, 1);
}

void BuildInputCard(Transform& canvas) {
    Transform& card = Card(canvas, "CardInput", "Text input", 1, 1).transform();
    InputField& name = At(Named(DefaultControls::CreateInputField(card, "Your name", {480, 70}), "NameField"), {0, 100});
    Text& echo = Label(card, "NameEcho", "", skin().labelSize, {480, 46}, {0, 35});
    auto showName = [label = Ref<Text>(&echo)](const std::string& value) {
        if (Text* t = label.get()) t->text = "Hello, " + value;
    };
    name.onValueChanged.AddListener(showName);
    name.SetTextWithoutNotify("Sea salt");
    showName(name.text());

    InputField& password =
        At(Named(DefaultControls::CreateInputField(card, "Password", {480, 70}), "PasswordField"), {0, -50});
    // Set before the text, so the field is already a password field when it receives its content.
    password.contentType = InputField::ContentType::Password;
    password.SetTextWithoutNotify("secret");
    Label(card, "PasswordHint", "The password shows as stars.", skin().captionSize, {480, 40}, {0, -120},
          TextAnchor::MiddleCenter, skin().mutedText);
}

void BuildGridCard(Transform& canvas) {
    Transform& card = Card(canvas, "CardGrid", "Grid and fading group", 2, 1).transform();
    RectTransform& gridRect = DefaultControls::CreateRect(card, "Grid", {520, 140});
    gridRect.SetAnchoredPosition({0, 75});
    auto& grid = gridRect.sceneObject().AddComponent<GridLayoutGroup>();
    // Four cells of 119 and three gaps of 12 make 512, inside the width of 520; two rows of 62 and
    // one gap make 136, inside the height of 140. Larger cells would spill out of the rectangle.
    grid.cellSize = {119, 62};
    grid.spacing = {12, 12};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 8; ++i) {
        Image& cell = DefaultControls::CreateImage(gridRect.transform(), "Cell " + std::to_string(i), CellColor(i));
        cell.raycastTarget = false;
    }

    // A coral bar under the group's middle shows through it.
    Image& beneath = DefaultControls::CreateImage(card, "Beneath", skin().warmButton, {520, 28});
    beneath.rectTransform().SetAnchoredPosition({0, -150});
    beneath.raycastTarget = false;
    // Created after the bar so that it is drawn over it. The group spans -180 to -60 in the card
    // and the bar -164 to -136, so the bar lies wholly within it.
    RectTransform& faded = DefaultControls::CreateRect(card, "FadedGroup", {520, 120});
    faded.SetAnchoredPosition({0, -120});
    // The group's alpha applies to the panel and the text together, so neither needs a transparent
    // colour of its own.
    faded.sceneObject().AddComponent<CanvasGroup>().alpha = fadedAlpha;
    Image& panel = DefaultControls::CreateImage(faded.transform(), "FadedPanel", skin().text);
    panel.rectTransform().StretchToParent();
    Text& text = DefaultControls::CreateText(faded.transform(), "Half faded", skin().buttonTextSize);
    text.sceneObject().name = "FadedText";
    text.rectTransform().StretchToParent();
    // Raises the text's lower edge to -130 in card units, just above the bar's top at -136.
    text.rectTransform().SetOffsetMin({0, 50});  // the upper part, above the bar
    text.alignment = TextAnchor::MiddleCenter;
    text.color = skin().panel;
    text.raycastTarget = false;
}

}  // namespace

namespace {
// Opens its drop-down once the scene is awake; the list is made then, after everything the
// builder made, so it lies over all of it.
class OpenOnWake : public engine::Behaviour {
    ENGINE_COMPONENT(OpenOnWake)

protected:
    void Awake() override {
        // Looks on its own object and does nothing if there is no drop-down there.
        if (auto* dropdown = GetComponent<Dropdown>()) dropdown->Show();
    }
};
}  // namespace

// Spreads indices 0 to 7 over two blends, button to accent and accent to sand. Index 3 gives t =
// 0.857, still in the first blend; index 4 gives 1.143, which is 0.143 into the second.
Color CellColor(int index) {
    const Color stops[3] = {skin().button, skin().accent, skin().sand};
    const float t = static_cast<float>(index) / 7.0f * 2.0f;
    // Index 7 gives t = 2 exactly; without the cap, from + 1 would read past the last stop. Capped
    // at 1, the blend factor becomes 1 and the result is pure sand.
    const int from = std::min(1, static_cast<int>(t));
    return Color::Lerp(stops[from], stops[from + 1], t - static_cast<float>(from));
}

void Build() {
    Canvas& canvas = DefaultControls::CreateCanvas("UiTestCanvas");
    Transform& root = canvas.transform();

    // Made first so that everything else is drawn over it.
    Image& water = Named(DefaultControls::CreateImage(root, "Image", Color::white), "Water");
    water.texture = WaterGradient();
    water.rectTransform().StretchToParent();
    water.raycastTarget = false;
    // The width of 1820 matches the outer edges of the cards, at 910 either side, so the
    // left-aligned title lines up with the first column.
    Label(root, "Title", "Controls", skin().headingSize, {1820, 64}, {0, titleY}, TextAnchor::MiddleLeft, skin().heading);

    BuildImageCard(root);
    BuildButtonCard(root);
    BuildSliderCard(root);
    Dropdown& open = BuildDropdownCard(root);
    BuildInputCard(root);
    BuildGridCard(root);
    // Attached after the last card, because the list it opens must come later than all of them to
    // lie on top.
    open.sceneObject().AddComponent<OpenOnWake>();
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::UiTest
