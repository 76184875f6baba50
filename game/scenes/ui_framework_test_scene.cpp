/*
 * Build lays out a canvas with a water background, then makes each window as a template under an
 * inactive object and hands the templates to one Controller. Controller::Awake turns these
 * references into two window stacks and opens the home window. From there a button click goes to
 * Controller::Open, which marks the piece as explored and creates its window from the template.
 * The home window reads that explored state back through its controller to fill the progress bar.
 * Awake depends on the references that Build assigns, so it has to run after Build has finished.
 */
#include "game/scenes/ui_framework_test_scene.h"

#include "game/app/global_ui_stock.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/input/mouse_controller.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/blocker_window.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/pagination/pagination.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/confirm_dialog_template.h"
#include "game/ui/templates/gradient_image.h"
#include "game/ui/templates/page_picker_template.h"
#include "game/ui/templates/progress_bar_template.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/templates/window_template.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace Scenes::UiFrameworkTest {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using namespace UiTemplates;

namespace {

// With batches of 8 the 23 items arrive as 1 to 8, 9 to 16 and 17 to 23, so the last batch is a
// short one of 7.
constexpr int gridItems = 23;
constexpr int gridBatch = 8;

// --- the scene's windows ---

class HomeWindow : public Window {
    ENGINE_COMPONENT(HomeWindow)
    void OnOpen() override { Refresh(); }
    // The explored count can change while another screen covers this one, so it is read again on
    // return.
    void OnResume() override { Refresh(); }
    // Reads the count from the controller and holds no copy of its own, so it can be called at any
    // time and as often as needed. With 2 of the 5 pieces tried the bar gets 0.4 and the label
    // reads "Explored 2 of 5". The casts to float matter: integer division would give 0 until all
    // five were done.
    void Refresh() {
        if (!controller) return;
        const int done = controller->ExploredCount();
        const int all = static_cast<int>(Piece::count);
        if (bar) bar->SetProgress(static_cast<float>(done) / static_cast<float>(all));
        if (barLabel) barLabel->text = "Explored " + std::to_string(done) + " of " + std::to_string(all);
    }
    Ref<Controller> controller;
    Ref<ProgressBar> bar;
    Ref<engine::Text> barLabel;
};

class PlainWindow : public Window {
    ENGINE_COMPONENT(PlainWindow)
};

// Differs from a plain window only by its attribute, which marks it as a popup. The controller
// also puts these windows on the popups stack, separate from the screens.
class PopupWindow : public Window {
    ENGINE_COMPONENT(PopupWindow)
    Attribute Attributes() const override { return Attribute::Popup; }
};

class CardItem : public Common::Pagination::PaginationItem {
    ENGINE_COMPONENT(CardItem)
    void Begin(Common::Pagination::Pagination<>&, const std::any& data) override {
        // The value must hold exactly an int, the item type CardGrid declares. any_cast throws
        // std::bad_any_cast for anything else.
        number = std::any_cast<int>(data);
        if (label) label->text = "Item " + std::to_string(number);
    }
    Ref<engine::Text> label;
    int number = 0;
};

// Hands its items out in batches, as a server would.
class CardGrid : public Common::Pagination::Pagination<CardItem, int> {
    ENGINE_COMPONENT(CardGrid)
    void LoadNewItems() override {
        // Items are numbered from 1, so loaded is both the count so far and the last number handed
        // out. With loaded at 16, from is 17 and to is min(23, 24) = 23. A call after the end
        // gives from = 24 and to = 23, so the loop adds nothing and the batch is empty.
        const int from = loaded + 1;
        const int to = std::min(gridItems, loaded + gridBatch);
        std::vector<int> batch;
        for (int i = from; i <= to; ++i) batch.push_back(i);
        // Must be updated before AddItems, whose second argument compares the new total with
        // gridItems and is true from the last batch on.
        loaded = to;
        AddItems(batch, loaded >= gridItems);
    }
    int loaded = 0;
};

class GridWindow : public Window {
    ENGINE_COMPONENT(GridWindow)
    void OnCreate() override {
        // Asks for the first batch as soon as the window is created. BuildGrid therefore has to
        // fill in the grid's container, picker and item template beforehand.
        if (grid) grid->LoadNewItems();
    }
    Ref<CardGrid> grid;
};

// --- layout ---

constexpr Vector2 homePanel{1000, 900};
constexpr Vector2 homeButton{640, 88};
constexpr float homeButtonStep = 104;

// Dereferences without a check, so it may only be used on components whose object has a
// RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().GetComponent<engine::RectTransform>(); }

// Both anchors sit at the middle of the panel's top edge, so y is measured from that edge and
// negative values go down: -80 is 80 units below the top, whatever the panel's height.
engine::Text& Title(Transform& panel, const std::string& text, float y) {
    engine::Text& title = Label(panel, text, {900, 80}, look().titleSize, engine::TextAnchor::MiddleCenter,
                                engine::Font::Style::Bold);
    RectOf(title).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(title).SetAnchoredPosition({0, y});
    return title;
}

engine::Text& Body(Transform& panel, const std::string& text, Vector2 size, float y) {
    engine::Text& body = Label(panel, text, size, look().buttonTextSize);
    body.color = look().mutedText;
    RectOf(body).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(body).SetAnchoredPosition({0, y});
    return body;
}

// Using one point for both anchors keeps the button at its given size and makes the position an
// offset from that point. The default is the panel's centre; {0.5, 0} is the middle of the bottom
// edge and {0, 1} the top left corner.
engine::Button& ButtonAt(Transform& panel, const std::string& label, Vector2 size, Color color, Vector2 at,
                         Vector2 anchor = {0.5f, 0.5f}) {
    engine::Button& button = RoundedButton(panel, label, size, color);
    RectOf(button).SetAnchors(anchor, anchor);
    RectOf(button).SetAnchoredPosition(at);
    return button;
}

// Children made later are drawn over earlier ones, so the order is sea, light, bubbles. Every
// image here has raycastTarget off: a full-screen background that caught the pointer would make
// the whole screen count as UI.
void BuildBackground(Transform& canvas) {
    const Look& l = look();
    engine::Image& sea = engine::DefaultControls::CreateImage(canvas, "Sea", l.abyss);
    sea.rectTransform().StretchToParent();
    sea.raycastTarget = false;
    // Light from the surface fading into the deep, and a few bubbles drifting up the sides.
    auto& light = Area(canvas, "Surface Light", {0, 0});
    light.StretchToParent();
    auto& gradient = light.sceneObject().AddComponent<GradientImage>();
    gradient.top = l.shallows;
    // Keeps the top colour and drops only the alpha, so the light thins out without shifting in
    // hue on the way down.
    gradient.bottom = {l.shallows.r, l.shallows.g, l.shallows.b, 0};
    gradient.raycastTarget = false;
    struct Bubble {
        Vector2 at;
        float size;
    };
    // Positions count from the canvas's bottom left corner, because of the anchors set below. Each
    // bubble is three circles: a rim, an inside 6 units smaller and a small highlight. For size 90
    // the inside is 84, which leaves a ring 3 wide, and the highlight is 19.8 wide, moved 19.8
    // left and up.
    for (auto [at, size] : {Bubble{{150, 240}, 90}, Bubble{{240, 420}, 44}, Bubble{{120, 620}, 28},
                            Bubble{{1760, 300}, 120}, Bubble{{1660, 560}, 54}, Bubble{{1800, 760}, 32},
                            Bubble{{330, 880}, 22}, Bubble{{1540, 930}, 26}}) {
        RoundedImage& rim = Rounded(canvas, "Bubble", {size, size}, l.panelRim, size / 2);
        RectOf(rim).SetAnchors({0, 0}, {0, 0});
        RectOf(rim).SetAnchoredPosition(at);
        // Replaces the alpha of the shared look colour on this image only; the look itself is
        // unchanged.
        rim.color.a = 0.35f;
        rim.raycastTarget = false;
        RoundedImage& inside = Rounded(rim.transform(), "Inside", {size - 6, size - 6}, l.abyss, (size - 6) / 2);
        inside.color.a = 0.55f;
        inside.raycastTarget = false;
        RoundedImage& shine = Rounded(rim.transform(), "Shine", {size * 0.22f, size * 0.22f}, l.text, size * 0.11f);
        RectOf(shine).SetAnchoredPosition({-size * 0.22f, size * 0.22f});
        shine.color.a = 0.5f;
        shine.raycastTarget = false;
    }
}

// Returns the template object, not an open window. The window keeps references to the controller,
// the bar and the label, which Refresh needs to show progress.
SceneObject& BuildHome(Transform& templates, Controller& controller) {
    const Look& l = look();
    HomeWindow& window = WindowTemplate<HomeWindow>(templates, "Home Window");
    window.controller = &controller;
    SoftPanel& panel = Panel(window.transform(), "Panel", homePanel);
    Title(panel.transform(), "UI framework", -80);
    Body(panel.transform(), "Windows, popups, toasts and paged grids", {900, 60}, -150);

    struct Entry {
        const char* label;
        Piece piece;
        Color color;
    };
    const Entry entries[] = {{"Second window", Piece::SecondWindow, l.button},
                             {"Popup", Piece::Popup, l.button},
                             {"Toast", Piece::Toast, l.button},
                             {"Confirm", Piece::Confirm, l.quietButton},
                             {"Paged grid", Piece::PagedGrid, l.button}};
    // Positions count from the panel's centre. The five buttons land at 200, 96, -8, -112 and
    // -216; a step of 104 with a height of 88 leaves a gap of 16. A sixth would be at -320, on top
    // of the progress label.
    float y = 200;
    for (const Entry& e : entries) {
        engine::Button& b = ButtonAt(panel.transform(), e.label, homeButton, e.color, {0, y});
        // The piece is captured by value because the entries array is gone once this function
        // returns. The controller is held as a Ref and tested at the click, since the button may
        // outlive it.
        b.onClick.AddListener([c = Ref<Controller>(controller), piece = e.piece] {
            if (c) c->Open(piece);
        });
        y -= homeButtonStep;
    }

    ProgressBar& bar = BuildProgressBar(panel.transform(), {640, 34});
    RectOf(bar).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(bar).SetAnchoredPosition({0, 76});
    window.bar = &bar;
    // Starts empty because HomeWindow::Refresh writes the text when the window opens.
    engine::Text& barLabel = Label(panel.transform(), "", {640, 44}, l.smallSize);
    barLabel.color = l.mutedText;
    RectOf(barLabel).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(barLabel).SetAnchoredPosition({0, 128});
    window.barLabel = &barLabel;
    return window.sceneObject();
}

SceneObject& BuildSecond(Transform& templates, Controller& controller) {
    const Look& l = look();
    PlainWindow& window = WindowTemplate<PlainWindow>(templates, "Second Window");
    SoftPanel& panel = Panel(window.transform(), "Panel", {1200, 620});
    Title(panel.transform(), "Second window", -80);
    Body(panel.transform(),
         "The home window is hidden while this one covers it. Back, or Escape, brings it back.", {1000, 200}, -250);
    engine::Button& back = ButtonAt(panel.transform(), "Back", {360, 92}, l.warmButton, {0, 100}, {0.5f, 0});
    back.onClick.AddListener([c = Ref<Controller>(controller)] {
        if (c) c->Back();
    });
    return window.sceneObject();
}

// One builder for both popups: over selects the smaller panel, its texts and its offset, and
// leaves out the button that opens a further popup, so the chain ends at two.
SceneObject& BuildPopup(Transform& templates, Controller& controller, bool over) {
    const Look& l = look();
    PopupWindow& window = WindowTemplate<PopupWindow>(templates, over ? "Popup Over Popup" : "Popup");
    const Vector2 size = over ? Vector2{820, 440} : Vector2{980, 560};
    SoftPanel& panel = Panel(window.transform(), "Panel", size);
    // Shifted right and up so that the first popup's edges stay visible behind it.
    if (over) RectOf(panel).SetAnchoredPosition({180, 120});
    Title(panel.transform(), over ? "A popup over a popup" : "A popup", -76);
    Body(panel.transform(),
         over ? "Closing this one shows the first popup again." : "It sits on the blocker layer: the screen below cannot be touched.",
         {size.x - 120, 160}, over ? -200 : -220);
    const Ref<Window> self(window);
    if (!over) {
        engine::Button& another = ButtonAt(panel.transform(), "Another popup", {400, 92}, l.button, {-220, 90}, {0.5f, 0});
        another.onClick.AddListener([c = Ref<Controller>(controller)] {
            if (c) c->OpenOverPopup();
        });
    }
    // Sits at 220 to balance the other button at -220, or in the middle when it is the only one.
    engine::Button& close =
        ButtonAt(panel.transform(), "Close", {320, 92}, l.warmButton, {over ? 0.0f : 220.0f, 90}, {0.5f, 0});
    close.onClick.AddListener([self] {
        if (self) self->Quit();
    });
    return window.sceneObject();
}

SceneObject& BuildCardTemplate(Transform& templates) {
    const Look& l = look();
    RoundedImage& card = Rounded(templates, "Card", {300, 250}, l.card, l.cardRadius);
    auto& item = card.sceneObject().AddComponent<CardItem>();
    // A corner radius of half the size turns the square into a circle: 35 for 70, and 15 for the
    // core's 30.
    RoundedImage& dot = Rounded(card.transform(), "Dot", {70, 70}, l.accent, 35);
    RectOf(dot).SetAnchoredPosition({0, 30});
    dot.raycastTarget = false;
    RoundedImage& core = Rounded(dot.transform(), "Core", {30, 30}, l.card, 15);
    core.raycastTarget = false;
    engine::Text& label = Label(card.transform(), "", {280, 60}, l.labelSize);
    RectOf(label).SetAnchoredPosition({0, -70});
    item.label = &label;
    // The card is switched off in its own right, not only through its inactive parent.
    card.sceneObject().SetActive(false);
    return card.sceneObject();
}

SceneObject& BuildGrid(Transform& templates, Controller& controller, SceneObject& cardTemplate) {
    const Look& l = look();
    GridWindow& window = WindowTemplate<GridWindow>(templates, "Grid Window");
    SoftPanel& panel = Panel(window.transform(), "Panel", {1560, 960});
    Title(panel.transform(), "Paged grid", -70);
    engine::Button& back = ButtonAt(panel.transform(), "Back", {220, 80}, l.warmButton, {150, -70}, {0, 1});
    back.onClick.AddListener([c = Ref<Controller>(controller)] {
        if (c) c->Back();
    });
    engine::RectTransform& items = Area(panel.transform(), "Items", {1320, 600});
    items.SetAnchoredPosition({0, 10});
    Common::Pagination::PagePicker& picker = BuildPagePicker(panel.transform(), 560);
    RectOf(picker).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(picker).SetAnchoredPosition({0, 90});

    // The grid component lives on the window's own object, while its items go into the separate
    // Items area. It keeps pointers to the container, the picker and the card, so these are made
    // first.
    auto& grid = window.sceneObject().AddComponent<CardGrid>();
    grid.margin = 20;
    grid.itemTemplate = &cardTemplate;
    grid.itemsContainer = &items;
    grid.pagePicker = &picker;
    window.grid = &grid;
    return window.sceneObject();
}

engine::Text& BuildStatus(Transform& canvas) {
    engine::Text& status = Label(canvas, "", {1200, 48}, look().smallSize, engine::TextAnchor::MiddleLeft);
    status.color = look().mutedText;
    RectOf(status).SetAnchors({0, 0}, {0, 0});
    // With the pivot on the left edge the text starts 40 units from the screen's side, whatever
    // the width of its box.
    RectOf(status).SetPivot({0, 0.5f});
    RectOf(status).SetAnchoredPosition({40, 40});
    return status;
}

}  // namespace

// --- Controller ---

Controller::Controller() = default;
// Passes only the base on, so the members take their initial values: the references are empty and
// Awake returns early. The unique_ptr members rule out a default member-by-member copy.
Controller::Controller(const Controller& other) : engine::Behaviour(other) {}
// Defined here because the header only declares the types the unique_ptr members own, and deleting
// them needs the full types. Members go in reverse order of declaration, so both stacks are
// destroyed before the blocker controller they point to.
Controller::~Controller() = default;

void Controller::Awake() {
    if (!blockerLayer || !container || !homeTemplate) return;  // a copy, or a controller not set up
    // Made first because both stacks below take a pointer to it. The layer must carry a
    // BlockerWindow; the result is dereferenced unchecked.
    blockerController = std::make_unique<BlockerController>(*blockerLayer->GetComponent<BlockerWindow>());
    windowsController =
        std::make_unique<WindowsController>(this, container->transform(), blockerController.get(), true);
    popups = std::make_unique<WindowsController>(this, container->transform(), blockerController.get(), false);
    mouse = std::make_unique<MouseController>(this);
    // Comes last, so the home window opens when both stacks and the mouse exist and its buttons
    // can be used at once.
    windowsController->Create(*homeTemplate);
}

void Controller::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && windowsController) Back();
    // Cleared just before the mouse runs, since OnMove may set it during that call. If it is still
    // false afterwards, the pointer is taken to be over the UI. The press, hold and release
    // handlers do not set it, so their text stays only when OnMove arrives in the same frame.
    movedThisFrame_ = false;
    if (mouse) mouse->Update();
    if (!movedThisFrame_ && status) status->text = "Pointer over the UI";
}

// Needs Awake to have made the stacks, which are used unchecked. The piece is marked before its
// window is created, so the home bar is already up to date when something covers it.
void Controller::Open(Piece piece) {
    Explored(piece);
    switch (piece) {
        case Piece::SecondWindow: windowsController->Create(*secondTemplate); break;
        case Piece::Popup: popups->Create(*popupTemplate); break;
        case Piece::Toast: Toast::Show("A toast: two seconds, then it fades"); break;
        case Piece::Confirm:
            // The dialog goes on the popups stack, so Back and Escape treat it like any other
            // popup. Accepting clears every mark, including the one just set for Confirm itself.
            ConfirmDialog::Show(
                *popups, "Start the exploration again?", [this] { ResetExploration(); },
                [] { Toast::Show("Kept as it was"); });
            break;
        case Piece::PagedGrid: windowsController->Create(*gridTemplate); break;
        case Piece::count: break;
    }
}

void Controller::OpenOverPopup() { popups->Create(*overPopupTemplate); }

// Takes one step per call, popups first. With two popups over the second window, three calls close
// the upper popup, then the lower one, then leave that window.
void Controller::Back() {
    if (!popups->IsEmpty()) popups->CloseLastOne();
    else windowsController->Return();
}

void Controller::ResetExploration() {
    explored.fill(false);
    RefreshHome();
    Toast::Show("Exploration started again");
}

void Controller::Explored(Piece piece) {
    // The piece must be a real one: count is 5, one past the last element of the array.
    explored[static_cast<int>(piece)] = true;
    RefreshHome();
}

void Controller::RefreshHome() {
    // Open windows are looked up by the template they came from. find is used because operator[]
    // on a standard map would insert an entry for a missing key. If home has no entry, nothing
    // happens here and the window catches up in OnOpen or OnResume.
    if (auto it = windowsController->leftWindows.find(homeTemplate.get()); it != windowsController->leftWindows.end())
        if (auto* home = dynamic_cast<HomeWindow*>(it->second.get())) home->Refresh();
}

int Controller::ExploredCount() const {
    int n = 0;
    for (bool e : explored) n += e ? 1 : 0;
    return n;
}

void Controller::ShowStatus(Pointer& pointer, const char* what) {
    if (!status) return;
    const Vector2 raw = pointer.Position().Raw();
    const Vector2 canvas = pointer.Position().Canvas();
    // snprintf cuts a longer line to 159 bytes plus the terminator, so the buffer cannot overflow.
    char line[160];
    std::snprintf(line, sizeof line, "Pointer %.0f, %.0f  ·  canvas %.0f, %.0f  ·  %s  ·  presses off the UI: %d", raw.x,
                  raw.y, canvas.x, canvas.y, what, presses);
    status->text = line;
}

void Controller::OnLeftButtonDown(Pointer& pointer) {
    // Counted before the status is written, so the line already includes this press.
    ++presses;
    ShowStatus(pointer, "pressed");
}
void Controller::OnLeftButton(Pointer& pointer) { ShowStatus(pointer, pointer.IsStatic() ? "held" : "dragged"); }
void Controller::OnLeftButtonUp(Pointer& pointer) { ShowStatus(pointer, "released"); }
void Controller::OnMove(Pointer& pointer) {
    // Set even while a button is down, because it tells Update that the pointer is off the UI. The
    // text is written only when nothing is pressed, otherwise "free" would replace "held" or
    // "dragged".
    movedThisFrame_ = true;
    if (!pointer.IsPressed()) ShowStatus(pointer, "free");
}

// --- the scene ---

void Build() {
    // The windows area is added after the background and the status line after both, so screens
    // cover the water and the status stays on top of them.
    engine::Canvas& canvas = OverlayCanvas("Canvas", 0);
    BuildBackground(canvas.transform());
    engine::RectTransform& windows = Area(canvas.transform(), "Windows", {0, 0});
    windows.StretchToParent();
    engine::Text& status = BuildStatus(canvas.transform());

    BlockerWindow& blocker = BuildBlockerLayer();
    BuildToast();

    SceneObject& templates = SceneObject::Create("Templates");
    // Switched off before anything is put inside, so the windows built below never show and serve
    // only as sources for Create.
    templates.SetActive(false);
    SceneObject& confirm = BuildConfirmDialogTemplate(&templates.transform());
    SceneObject::Create("UI Stock").AddComponent<GlobalUIStock>().confirmDialog = &confirm;

    SceneObject& controllerObject = SceneObject::Create("UI Framework Test");
    // Made before the templates because their buttons capture a reference to it. Its own fields
    // are filled in step by step below.
    auto& controller = controllerObject.AddComponent<Controller>();
    controller.container = &windows.sceneObject();
    controller.status = &status;
    controller.homeTemplate = &BuildHome(templates.transform(), controller);
    controller.secondTemplate = &BuildSecond(templates.transform(), controller);
    controller.popupTemplate = &BuildPopup(templates.transform(), controller, false);
    controller.overPopupTemplate = &BuildPopup(templates.transform(), controller, true);
    // The card has to exist before the grid window, which stores a pointer to it.
    SceneObject& card = BuildCardTemplate(templates.transform());
    controller.gridTemplate = &BuildGrid(templates.transform(), controller, card);
    // The last of the three references Awake checks. If it were missing, no stack would be made
    // and no window would open.
    controller.blockerLayer = &blocker.sceneObject();
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::UiFrameworkTest
