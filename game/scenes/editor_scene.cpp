/*
 * Assembles the creature editor's scene in code and wires its objects to one another through
 * pointers. Build makes the stock and the stage first, then the controller with its camera and
 * floor, then the windows and popups, and last the initializer, which is given the controller and
 * the stage. The window builders return the component that their caller stores in a field.
 * Listeners on buttons and list items hold Ref handles and test them before calling through. UI
 * lengths are in reference-canvas units with y growing upwards, so offsets down from a top edge
 * are negative.
 */
#include "game/scenes/editor_scene.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/app/global_data.h"
#include "game/app/global_ui_stock.h"
#include "game/app/scene.h"
#include "game/creature/catalogue.h"
#include "game/data/input_limits.h"
#include "game/data/txt_utils.h"
#include "game/editor/appearance_panel.h"
#include "game/editor/camera_controller.h"
#include "game/editor/category_picker.h"
#include "game/editor/switcher.h"
#include "game/editor/controller.h"
#include "game/editor/templates/appearance_panel_template.h"
#include "game/editor/templates/body_builder_templates.h"
#include "game/editor/templates/body_handles_template.h"
#include "game/editor/templates/footer_template.h"
#include "game/editor/templates/picker_templates.h"
#include "game/editor/templates/placing.h"
#include "game/editor/templates/widget_templates.h"
#include "game/editor/creature_builder_ui.h"
#include "game/editor/creature_stage.h"
#include "game/editor/footer.h"
#include "game/editor/initializer.h"
#include "game/editor/stock.h"
#include "game/editor/ui.h"
#include "game/editor/upgrade_information.h"
#include "game/editor/upgrade_level_picker.h"
#include "game/editor/upgrade_panel.h"
#include "game/editor/upgrades_panel.h"
#include "game/scenes/audio_setup.h"
#include "game/scenes/content_stage_stock.h"
#include "game/ui/blocker_window.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/confirm_dialog_template.h"
#include "game/ui/templates/progress_bar_template.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/templates/ui_look.h"

namespace Scenes::Editor {

using engine::Ref;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using namespace UiTemplates;
using namespace CreatureEditor;

namespace {

// --- layout, in reference-canvas units ---
constexpr float margin = 24;
// The side panel on the left: the tabs, then the upgrades list or the appearance panel.
constexpr Vector2 sidePanel{620, 1080 - 2 * margin};
constexpr float tabsHeight = 84;
// What the side panel holds keeps this far in from its edges.
constexpr float sideInset = 24;
// Two items and the gap between them take 2 * 280 + 10 = 570 units, which just fits the list's
// width of 620 - 2 * 24 = 572. A wider item or gap would no longer leave room for two in a row.
constexpr Vector2 listItem{280, 76};
constexpr float listSpacing = 10;
// The popups and the information window.
constexpr Vector2 sizePopup{580, 300};
// The extra 130 units of height hold the level title, its two buttons and the bar.
constexpr Vector2 sizePopupWithLevel{580, 430};
constexpr Vector2 informationPanel{360, 132};
// The floor the pointer's ray meets: its top is the body's plane.
constexpr float floorSize = 200, floorThickness = 0.1f;

// Anchored at `anchor` of the parent, the pivot there too, offset by `at`.
void Place(engine::Component& c, Vector2 anchor, Vector2 at) {
    RectTransform& rect = Placing::RectOf(c);
    // With both anchors and the pivot on one point, the offset is the distance between matching
    // corners: anchor {1, 1} with {-24, -24} puts the top right corner 24 units in from the
    // parent's top right corner. The size set earlier is kept, as the anchors do not stretch.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(at);
}

// A window over the whole canvas whose own rectangle catches no pointer; inactive until opened.
template <class W>
W& FullWindow(Transform& parent, const std::string& name) {
    SceneObject& root = SceneObject::Create(name, &parent);
    root.AddComponent<RectTransform>().StretchToParent();
    W& window = root.AddComponent<W>();
    root.SetActive(false);
    return window;
}

std::string NewCreatureId() {
    std::random_device device;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    // Each draw gives one hexadecimal digit, 32 in all. The range of random_device is a whole
    // multiple of 16, so the remainder favours no digit. The id is not compared with those already
    // in use; its 128 random bits are relied on to keep it unique.
    for (int i = 0; i < 32; ++i) id += digits[device() % 16];
    return id;
}

// The editor edits the open creature; run on its own, it opens a new one.
void EnsureCreature() {
    if (!GlobalData::playerCreature) GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(NewCreatureId());
}

// --- the world ---

void BuildWorld(Controller& controller) {
    const Look& l = look();
    SceneObject& cameraObject = SceneObject::Create("Editor Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = l.abyss;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 100;
    auto& cameraController = cameraObject.AddComponent<CameraController>();
    cameraController.camera = &camera;
    // The controller must exist before the world is built, because this is where it gets its
    // camera controller.
    controller.cameraController = &cameraController;

    SceneObject& light = SceneObject::Create("Light");
    light.AddComponent<engine::Light>();
    light.transform().SetRotation(engine::Quaternion::Euler(60, 20, 0));

    // The pointer's ray meets this floor under the creature; its top is the body's plane.
    SceneObject& floor = SceneObject::Create("Floor");
    // The floor gets a collider and nothing to draw, so it can be hit by a ray without being seen.
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetSize({floorSize, floorThickness, floorSize});
    // The box is centred on its own middle, so it is lowered by half its thickness: the centre at
    // y = -0.05 puts the top face at y = 0. Changing the thickness keeps the top where it is.
    box.SetCenter({0, -floorThickness / 2, 0});
}

// --- the creature-building window ---

engine::Text& DnaBadge(Transform& window) {
    const Look& l = look();
    // The corner radius of 48 is half the height of 96, which makes the ends of the pill fully
    // round.
    RoundedImage& pill = Rounded(window, "DNA", {300, 96}, l.panel, 48);
    Place(pill, {1, 1}, {-margin, -margin});
    engine::Text& caption = Label(pill.transform(), "DNA", {110, 80}, l.labelSize, engine::TextAnchor::MiddleLeft,
                                  engine::Font::Style::Bold);
    caption.color = l.mutedText;
    Place(caption, {0, 0.5f}, {32, 0});
    engine::Text& value = Label(pill.transform(), "0", {150, 80}, l.headingSize, engine::TextAnchor::MiddleRight,
                                engine::Font::Style::Bold);
    value.color = l.sand;
    Place(value, {1, 0.5f}, {-32, 0});
    // Only the number is returned, since the caption never changes; the caller keeps it as the
    // window's dnaLabel.
    return value;
}

// The side panel's content area, below the tabs: where the upgrades list and the appearance
// panel take turns.
RectTransform& SideContent(Transform& windows, const std::string& name) {
    SceneObject& root = SceneObject::Create(name, &windows);
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // The area is a sibling of the builder window, not a child of the side panel, so the margin is
    // counted in here. Its height is 1032 - 84 - 16 = 932 and its top lies 24 + 84 + 16 = 124
    // below the canvas top, so it ends at 1056, level with the bottom of the side panel. The two
    // 16s must change together to keep that.
    rect.SetSizeDelta({sidePanel.x, sidePanel.y - tabsHeight - 16});
    rect.SetAnchoredPosition({margin, -margin - tabsHeight - 16});
    return rect;
}

// The list of the stage's upgrades: a name and a price per item; pressing one starts a drag.
UpgradesPanel& BuildUpgradesPanel(Transform& windows, const std::vector<UpgradeInfo>& infos) {
    const Look& l = look();
    RectTransform& rect = SideContent(windows, "Upgrades Panel");
    UpgradesPanel& panel = rect.sceneObject().AddComponent<UpgradesPanel>();
    // The panel starts switched off, while its list is still filled below, once, for the whole
    // life of the scene.
    rect.sceneObject().SetActive(false);

    engine::Text& hint = Label(rect.transform(), "Drag a part onto the body", {sidePanel.x - 2 * sideInset, 48}, l.smallSize,
                               engine::TextAnchor::MiddleLeft);
    hint.color = l.mutedText;
    Place(hint, {0, 1}, {24, -16});

    // The list is 1032 - 84 - 100 = 848 high and starts 72 below the top of the content area,
    // under the hint. It therefore ends at 920 of 932, leaving 12 units free at the bottom.
    RectTransform& list = Area(rect.transform(), "Items", {sidePanel.x - 2 * sideInset, sidePanel.y - tabsHeight - 100});
    Place(list, {0, 1}, {24, -72});
    auto& grid = list.sceneObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = listItem;
    grid.spacing = {listSpacing, listSpacing};
    auto& picker = list.sceneObject().AddComponent<CategoryPicker>();
    panel.categoryPicker = &picker;

    // The listeners outlast this function, so they take a Ref by value and not the local
    // reference. A press does nothing when the picker or the item is no longer there.
    Ref<CategoryPicker> pickerRef = &picker;
    for (const UpgradeInfo& info : infos) {
        // The object's name is the upgrade's id. The listener below passes on only the item's
        // transform, not the id, so the name should stay in step with the upgrade.
        RoundedImage& item = Rounded(list.transform(), info.Id(), listItem, l.card, l.cardRadius);
        engine::Text& name = Label(item.transform(), info.Id(), {listItem.x - 80, listItem.y}, l.labelSize,
                                   engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
        // The labels let the pointer through, so that a press on the text still lands on the item,
        // which holds the trigger.
        name.raycastTarget = false;
        Place(name, {0, 0.5f}, {22, 0});
        engine::Text& price = Label(item.transform(), std::to_string(info.GetCost()), {56, listItem.y}, l.labelSize,
                                    engine::TextAnchor::MiddleRight, engine::Font::Style::Bold);
        price.color = l.sand;
        price.raycastTarget = false;
        Place(price, {1, 0.5f}, {-22, 0});
        // A press on the item starts the drag: the list hears it while the pointer is down on it.
        auto& trigger = item.sceneObject().AddComponent<engine::EventTrigger>();
        trigger.onPointerDown.AddListener([pickerRef, itemRef = Ref<Transform>(&item.transform())](engine::PointerEventData&) {
            if (pickerRef && itemRef) pickerRef->OnPointerOverItem(*itemRef);
        });
    }
    return panel;
}

// Builds the small window with a part's name and price. Both texts start empty and are reached
// through the component's id and cost fields. The panel and its three labels all ignore the
// pointer, so the window cannot get in the way of a drag that passes over it.
UpgradeInformation& BuildUpgradeInformation(Transform& windows) {
    const Look& l = look();
    SceneObject& root = SceneObject::Create("Upgrade Information", &windows);
    RectTransform& rect = root.AddComponent<RectTransform>();
    // Low beside the side panel, clear of the body where parts are dropped.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(informationPanel);
    // The side panel spans 24 to 644, so x = 620 + 48 = 668 leaves one margin of 24 between the
    // two.
    rect.SetAnchoredPosition({sidePanel.x + 2 * margin, margin});
    UpgradeInformation& window = root.AddComponent<UpgradeInformation>();
    root.SetActive(false);
    SoftPanel& panel = Panel(rect.transform(), "Panel", informationPanel);
    panel.raycastTarget = false;
    window.id = &Label(panel.transform(), "", {informationPanel.x - 60, 60}, l.headingSize, engine::TextAnchor::MiddleLeft,
                       engine::Font::Style::Bold);
    window.id->raycastTarget = false;
    Place(*window.id, {0, 1}, {30, -14});
    engine::Text& caption = Label(panel.transform(), "Costs DNA", {240, 44}, l.labelSize, engine::TextAnchor::MiddleLeft);
    caption.color = l.mutedText;
    caption.raycastTarget = false;
    Place(caption, {0, 0}, {30, 14});
    window.cost = &Label(panel.transform(), "", {120, 44}, l.headingSize, engine::TextAnchor::MiddleRight, engine::Font::Style::Bold);
    window.cost->color = l.sand;
    window.cost->raycastTarget = false;
    Place(*window.cost, {1, 0}, {-30, 12});
    return window;
}

// Builds the popup that sizes a part, in one of two forms. Both share the title, the closing
// button and the size slider, laid out from the top edge; the form with a level adds a second
// block below them and a picker component on the same root object. The popup starts inactive, and
// its controls are handed over through the panel's fields.
UpgradePanel& BuildUpgradePanel(Transform& windows, bool withLevel) {
    const Look& l = look();
    const Vector2 size = withLevel ? sizePopupWithLevel : sizePopup;
    SceneObject& root = SceneObject::Create(withLevel ? "Upgrade Panel With Level" : "Upgrade Panel", &windows);
    RectTransform& rect = root.AddComponent<RectTransform>();
    // Over the side panel, so that the creature stays in full view while its part is sized.
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    // The pivot is the centre while the anchor is the left edge, which Place cannot express, so
    // the rectangle is set by hand. The centre lies at 24 + 620 / 2 = 334, and a popup 580 wide
    // covers 44 to 624, inside the side panel's 24 to 644.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({margin + sidePanel.x / 2, 0});
    UpgradePanel& panel = root.AddComponent<UpgradePanel>();
    root.SetActive(false);
    SoftPanel& back = Panel(rect.transform(), "Panel", size);

    engine::Text& title = Label(back.transform(), "Size", {300, 60}, l.headingSize, engine::TextAnchor::MiddleLeft,
                                engine::Font::Style::Bold);
    Place(title, {0, 1}, {36, -24});
    Ref<UpgradePanel> p = &panel;
    engine::Button& done = IconButton(back.transform(), IconKind::Check, 72, l.button);
    Place(done, {1, 1}, {-24, -20});
    // The check button only closes the popup through Quit; it passes no size along.
    done.onClick.AddListener([p] {
        if (p) p->Quit();
    });

    engine::Slider& slider = engine::DefaultControls::CreateSlider(back.transform(), {size.x - 120, 44});
    Place(slider, {0.5f, 1}, {0, -130});
    panel.upgradeSize = &slider;
    // Three marks stand under the slider: the lowest size, zero and the highest size.
    for (int s : {UpgradePanel::minSize, 0, UpgradePanel::maxSize}) {
        // Maps the size range onto 0 to 1; the casts keep the division from being done in
        // integers. With the width of 580 the marks spread over 580 - 160 = 420 units, so the
        // lowest is at -210 and the highest at +210, each 20 units inside the ends of the 460 wide
        // slider. Zero falls in the middle only if the range is symmetric.
        const float t = static_cast<float>(s - UpgradePanel::minSize) / static_cast<float>(UpgradePanel::maxSize - UpgradePanel::minSize);
        // Only the plus sign has to be added, as to_string writes the minus itself and zero takes
        // no sign.
        engine::Text& mark = Label(back.transform(), s > 0 ? "+" + std::to_string(s) : std::to_string(s), {80, 40}, l.smallSize);
        mark.color = l.mutedText;
        Place(mark, {0.5f, 1}, {(t - 0.5f) * (size.x - 160), -186});
    }
    // The plain popup is finished here, and upgradeLevelPicker is not set for it. Controls meant
    // for both forms must be added above this line.
    if (!withLevel) return panel;

    engine::Text& levelTitle = Label(back.transform(), "Level", {300, 60}, l.headingSize, engine::TextAnchor::MiddleLeft,
                                     engine::Font::Style::Bold);
    Place(levelTitle, {0, 1}, {36, -240});
    // The picker sits on the popup's root beside the UpgradePanel, so the two are switched on and
    // off together.
    auto& picker = root.AddComponent<UpgradeLevelPicker>();
    Ref<UpgradeLevelPicker> lp = &picker;
    engine::Button& minus = IconButton(back.transform(), IconKind::Minus, 72, l.quietButton);
    Place(minus, {0, 0}, {36, 36});
    minus.onClick.AddListener([lp] {
        if (lp) lp->RemoveLevel();
    });
    engine::Button& plus = IconButton(back.transform(), IconKind::Plus, 72, l.button);
    Place(plus, {1, 0}, {-36, 36});
    plus.onClick.AddListener([lp] {
        if (lp) lp->AddLevel();
    });
    // The buttons leave 580 - 2 * (36 + 72) = 364 units between them. The bar takes 580 - 72 - 144
    // - 48 = 316 of these, which leaves 24 on each side.
    ProgressBar& bar = BuildProgressBar(back.transform(), {size.x - 2 * 36 - 2 * 72 - 48, 36});
    // The bar's middle is at 54 + 18 = 72, the same height as the middle of the buttons at 36 +
    // 36.
    Place(bar, {0.5f, 0}, {0, 54});
    engine::Text& cost = Label(back.transform(), "10 DNA a level", {300, 40}, l.smallSize, engine::TextAnchor::MiddleRight);
    cost.color = l.mutedText;
    Place(cost, {1, 1}, {-36, -250});
    picker.plusButton = &plus;
    picker.minusButton = &minus;
    picker.progressBar = &bar;
    panel.upgradeLevelPicker = &picker;
    return panel;
}

// Builds the creature-building window and fills in the fields of its component. The side panel,
// tabs, DNA badge and footer are children of the window and follow its active state. The upgrades
// list, the looks, the information window and the two popups are its siblings under the windows
// area, so each has to be shown and hidden by itself. Shared templates go under the templates
// object given by the caller.
CreatureBuilderUI& BuildCreatureBuilderUI(Transform& windows, Transform& templates, const std::vector<UpgradeInfo>& infos) {
    CreatureBuilderUI& ui = FullWindow<CreatureBuilderUI>(windows, "Creature Builder");
    Transform& window = ui.transform();
    SoftPanel& side = Panel(window, "Side Panel", sidePanel);
    Place(side, {0, 1}, {margin, -margin});
    // The order of the names is the order of the tabs. The row is 620 - 48 = 572 wide, the same as
    // the looks card below it.
    Switcher& tabs = BuildSwitcher(side.transform(), {"Body parts", "Looks"}, {sidePanel.x - 2 * sideInset, tabsHeight});
    // The builder returns the tabs' row; their rounded back is what sits in the panel.
    Place(*tabs.transform().parent()->sceneObject().GetComponent<RectTransform>(), {0.5f, 1}, {0, -24});
    ui.switcher = &tabs;
    ui.dnaLabel = &DnaBadge(window);
    // The footer's last button is captioned Play here and runs Apply; the callback takes a Ref
    // because it is kept long after this function returns.
    ui.footer = &BuildFooter(window, "Play", [self = Ref<CreatureBuilderUI>(&ui)] {
        if (self) self->Apply();
    });
    ui.upgradesPanel = &BuildUpgradesPanel(windows, infos);
    RectTransform& looks = SideContent(windows, "Looks");
    // A card inside the side panel, in line with the tabs above it.
    const Vector2 card = looks.sizeDelta() - Vector2{sideInset * 2, sideInset};
    // The card comes to 620 - 48 = 572 by 932 - 24 = 908 units.
    ui.appearancePanel = &BuildAppearancePanel(looks.transform(), BuildColorPaletteTemplate(&templates), card);
    ui.upgradeInformation = &BuildUpgradeInformation(windows);
    // Both popups exist from the start, so that one can be opened for parts with levels and the
    // other for parts without.
    ui.upgradePanel = &BuildUpgradePanel(windows, false);
    ui.upgradePanelWithLevel = &BuildUpgradePanel(windows, true);
    return ui;
}

}  // namespace

// Builds nothing: the slot is only left in a static field of the Controller, which needs no scene
// to exist. If reading or parsing throws, the assignment is not reached and the field keeps its
// former value.
void OpenCreatureFile(const std::string& path) {
    Controller::nextSlot = TxtUtils::Deserialize<SaveSlot>(engine::Files::ReadAll(path, InputLimits::creatureText));
}

void Build() {
    Scene::current = SceneName::CreatureEditor;
    EnsureCreature();
    Catalogue catalogue = Catalogue::Load();
    // This object lives only until the end of Build, while the scene objects it supplied are still
    // pointed to by the stocks afterwards. They are owned by the scene, not by this local.
    const content::Stock generated;
    auto& stageStock = SceneObject::Create("Stage Stock").AddComponent<Stage::Cell::StageStock>();
    // The vector is copied but its shared pointers lead to the same schemas, so the catalogue's
    // schemas are completed as well.
    FillStageStockFromContent(stageStock, generated, catalogue.schemas);

    // --- the stage and the editor's stock ---
    SceneObject& stageObject = SceneObject::Create("Cell Stage");
    auto& stage = stageObject.AddComponent<CreatureEditor::CellStage>();
    // One stock object serves both roles, so a change made through either pointer is seen through
    // the other.
    stage.creatureStock = &stageStock;
    stage.stageStock = &stageStock;
    // Each info is copied into a shared object of its own, because the catalogue is gone once
    // Build returns.
    for (const UpgradeInfo& info : catalogue.infos) stage.upgrades.push_back(std::make_shared<UpgradeInfo>(info));

    SceneObject& editorObject = SceneObject::Create("Creature Editor");
    auto& stock = editorObject.AddComponent<Stock>();
    SceneObject& editorTemplates = SceneObject::Create("Editor Templates");
    editorTemplates.SetActive(false);
    stock.boneModel = &BuildBoneModelTemplate(&editorTemplates.transform());
    // The arrow holder is given no parent, unlike the bone model, so it does not hang under the
    // inactive templates object.
    stock.bodySizeArrowHolder = &BuildBodySizeArrowHolder(nullptr);
    auto& controller = editorObject.AddComponent<Controller>();
    controller.stock = &stock;
    BuildWorld(controller);

    // --- the UI ---
    engine::Canvas& canvas = OverlayCanvas("Canvas", 0);
    RectTransform& windows = Area(canvas.transform(), "Windows", {0, 0});
    // The area is made with no size of its own and then stretched, so it follows the size of the
    // canvas.
    windows.StretchToParent();
    BlockerWindow& blocker = BuildBlockerLayer();
    BuildToast();
    SceneObject& templates = SceneObject::Create("Templates");
    templates.SetActive(false);
    SceneObject& confirm = BuildConfirmDialogTemplate(&templates.transform());
    SceneObject::Create("UI Stock").AddComponent<GlobalUIStock>().confirmDialog = &confirm;

    auto& ui = editorObject.AddComponent<UI>();
    // The UI's canvas is the windows area and not the Canvas object, so what is put there shares a
    // parent with the builder window.
    ui.canvas = &windows.transform();
    ui.blockerLayer = &blocker.sceneObject();
    ui.creatureBuilderUI = &BuildCreatureBuilderUI(windows.transform(), templates.transform(), catalogue.infos);
    ui.bodyBuilderObject = &BuildBodyBuilderUITemplate(&templates.transform());
    // The picker shows the patterns of quality level 1, whichever level the stage uses. Its width
    // is what remains of the side panel after the side inset and the appearance panel's own inset
    // are taken off both edges.
    stage.texturePicker = &BuildTexturePickerTemplate(&templates.transform(), generated.patterns(1),
                                                       sidePanel.x - 2 * (sideInset + appearancePanelInset));
    controller.ui = &ui;

    // The initializer comes last, when the controller already has its stock, camera and UI.
    auto& initializer = editorObject.AddComponent<Initializer>();
    initializer.controller = &controller;
    initializer.creatureStages.emplace_back(&stageObject);
    // Loading the songs is skipped in a run that has no one to play them.
    if (AudioController::main) initializer.soundtrack = Soundtracks::Get(SceneName::CreatureEditor);
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::Editor
