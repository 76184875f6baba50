/*
 * Builds the whole main menu in code: camera and world canvas first, then the stage stock, the
 * screen canvas with its blocker and toast, the switched-off templates, and last the controller,
 * whose fields are pointed at these parts. Buttons and other controls reach the windows through
 * Ref handles that are tested before each call. One stage stock component is shared by the
 * showcase, the creature list and the controller. Build leaves it unfilled; its content arrives
 * when the controller's fillStock callback runs, so nothing here may read from it.
 */
#include "game/scenes/menu_scene.h"

#include <string>

#include "content/templates/stock.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/app/app_controller.h"
#include "game/app/global_ui_stock.h"
#include "game/app/scene.h"
#include "game/creature/catalogue.h"
#include "game/menu/controller.h"
#include "game/menu/loading_screen.h"
#include "game/menu/local_creatures_browser.h"
#include "game/menu/main_window.h"
#include "game/menu/options_window.h"
#include "game/menu/showcase.h"
#include "game/menu/world_canvas_fit.h"
#include "game/online/online_windows.h"
#include "game/scenes/audio_setup.h"
#include "game/scenes/content_stage_stock.h"
#include "game/ui/blocker_holder.h"
#include "game/ui/blocker_window.h"
#include "game/ui/pagination/page_picker.h"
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

namespace Scenes::Menu {

using engine::Ref;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using namespace UiTemplates;
using namespace MainMenu;

namespace {

// --- layout, in reference-canvas units ---
constexpr float margin = 40;
// The step between buttons has to stay above the button's height: 128 - 104 leaves a gap of 24.
constexpr Vector2 menuButton{520, 104};
constexpr float menuButtonStep = 128;
constexpr Vector2 browserPanel{1640, 960};
// 80 narrower than the browser's panel, which leaves 40 on each side when centred.
constexpr Vector2 itemsArea{1560, 680};
// Sized to tile the items area. Counting cardMargin on every side, a card takes 388 by 338, so
// four columns need 1552 of the 1560 and two rows need 676 of the 680. Enlarging the card or its
// margin by a few units costs a column or a row.
constexpr Vector2 card{360, 310};
constexpr float cardMargin = 14;
constexpr Vector2 optionsPanel{1400, 920};
// The main window's showcase: built-in creatures on both sides of the buttons.
constexpr const char* showcaseCreatures[] = {"26", "12"};
constexpr float showcaseX = 620, showcaseY = -60, showcaseDepth = 300, showcaseUnits = 110;
// Has to stay above the 0 given to the main screen canvas, so that the loading screen covers the
// windows and their buttons.
constexpr int loadingSortingOrder = 300;

// The component's object must carry a RectTransform: the result is dereferenced without a test.
RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().GetComponent<RectTransform>(); }

// Uses one point as both anchors and as the pivot, so the offset runs from a point of the parent
// to the same point of the element. With {1, 1} and {-40, -40} the element's top right corner
// stays 40 units inside the parent's top right corner, whatever the size of either.
void Place(engine::Component& c, Vector2 anchor, Vector2 at) {
    RectTransform& rect = RectOf(c);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(at);
}

// The anchor is the panel's top left corner, so y must be negative to lie inside. The 64 from the
// left is the same inset that the options' rows use.
engine::Text& Title(Transform& parent, const std::string& text, float y) {
    engine::Text& title = Label(parent, text, {900, 90}, look().titleSize, engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    Place(title, {0, 1}, {64, y});
    return title;
}

// The sea's light, from the shallows at the top to the abyss at the bottom, over the parent.
void SeaGradient(Transform& parent, const std::string& name) {
    // The zero size is only a starting value; stretching makes the area follow its parent from
    // then on.
    auto& area = Area(parent, name, {0, 0});
    area.StretchToParent();
    auto& gradient = area.sceneObject().AddComponent<GradientImage>();
    gradient.top = look().shallows;
    gradient.bottom = look().abyss;
}

// The action is moved into the button's listener and can run long after the builder has returned.
// It must therefore own what it captures: a handle or a copied value, never a reference to a local
// variable.
template <class F>
engine::Button& OnClick(engine::Button& button, F action) {
    button.onClick.AddListener(std::move(action));
    return button;
}

// --- the world ---

engine::Camera& BuildCamera() {
    SceneObject& cameraObject = SceneObject::Create("Menu Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The same colour as the gradient's lower end, so a strip that the world canvas leaves
    // uncovered at the bottom blends in.
    camera.backgroundColor = look().abyss;
    camera.orthographic = true;
    // The two clip planes must enclose whatever is drawn in the world, such as the showcase
    // creatures at depth 300; anything nearer than 1 or farther than 1000 is cut away.
    camera.nearClipPlane = 1;
    camera.farClipPlane = 1000;
    SceneObject& light = SceneObject::Create("Light");
    light.AddComponent<engine::Light>();
    // From the upper left, in front: the previews' tops (which face the viewer) are lit.
    light.transform().SetRotation(engine::Quaternion::Euler(30, 20, 0));
    return camera;
}

engine::Canvas& BuildWorldCanvas(engine::Camera& camera) {
    engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("World Canvas", engine::Canvas::RenderMode::WorldSpace);
    auto& fit = canvas.sceneObject().AddComponent<WorldCanvasFit>();
    fit.canvas = &canvas;
    fit.camera = &camera;
    // Added while the canvas is still empty, which makes it the first child; lists moved under the
    // canvas later come after it in child order.
    SeaGradient(canvas.transform(), "Surface Light");
    return canvas;
}

// --- the main window ---

MainWindow& BuildMainWindow(Transform& windows) {
    const Look& l = look();
    MainWindow& window = WindowTemplate<MainWindow>(windows, "Main Window");
    Transform& root = window.transform();

    engine::Text& title = Label(root, "Plankton", {1200, 200}, l.displaySize, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    Place(title, {0.5f, 1}, {0, -150});
    engine::Text& line = Label(root, "Shape a creature, then make it grow in the sea.", {1200, 70}, l.buttonTextSize);
    line.color = l.mutedText;
    // The title's top lies 150 below the window's top edge and its box is 200 high, so this line
    // starts at 350, exactly where the title's box ends. Move the two together.
    Place(line, {0.5f, 1}, {0, -350});

    // A handle rather than a reference, so that a click arriving when the window is gone does
    // nothing.
    Ref<MainWindow> w = &window;
    // The action is a plain function pointer, so the lambdas in the table can't capture anything
    // and get the window as their argument. The object's name is kept apart from the label because
    // the name of the online button is a shared constant that other code looks up.
    struct Entry {
        const char* label;
        engine::Color color;
        void (*action)(MainWindow&);
        const char* name;
    };
    const Entry entries[] = {
        {"My creatures", l.button, [](MainWindow& m) { m.OpenLocalCreaturesBrowser(); }, "My creatures"},
        {"Online", l.quietButton, [](MainWindow& m) { m.OpenOnlineCreaturesSearcher(); }, onlineButtonName},
        {"Options", l.quietButton, [](MainWindow& m) { m.OpenOptionsWindow(); }, "Options"},
        {"Quit", l.warmButton, [](MainWindow& m) { m.QuitGame(); }, "Quit"},
    };
    // Tops of the buttons, measured down from the window's top edge: 470, 598, 726 and 854. The
    // last one ends at 958, so a fifth entry needs room below that.
    float y = -470;
    for (const Entry& entry : entries) {
        engine::Button& button = RoundedButton(root, entry.label, menuButton, entry.color);
        button.sceneObject().name = entry.name;
        Place(button, {0.5f, 1}, {0, y});
        // The function pointer is copied out of the entry, because the table is a local array that
        // no longer exists when the button is clicked.
        OnClick(button, [w, action = entry.action] {
            if (w) action(*w);
        });
        y -= menuButtonStep;
    }
    return window;
}

// The account button, top right; the menu's controller puts the account menu on it when the
// menu starts (its label shows the nick or "Sign In").
void BuildAccountButton(MainWindow& window, Transform& canvas, Controller& controller) {
    // The button is a child of the screen canvas and not of the window, so hiding the window would
    // not hide it by itself; that is why the window is given it as a companion below.
    engine::Button& account = RoundedButton(canvas, "Sign In", {300, 84}, look().quietButton);
    // Lookups go by this fixed name, as the label's text changes with the account.
    account.sceneObject().name = accountButtonName;
    Place(account, {1, 1}, {-margin, -margin});
    controller.accountMenu = &account.sceneObject();
    // Shown with the main window only, so that the lists and the options never meet it.
    account.sceneObject().SetActive(false);
    window.companions.emplace_back(&account.sceneObject());
}

// --- the local creatures list ---

SceneObject& BuildCreatureCard(Transform& templates) {
    // Makes the card that the creature list receives as its item template. The holder component
    // sits on the card's root and is given pointers to the card's own label and buttons, while the
    // buttons call back into it through a handle.
    const Look& l = look();
    RoundedImage& back = Rounded(templates, "Creature Card", card, l.card, l.cardRadius);
    auto& item = back.sceneObject().AddComponent<LocalCreatureHolder>();

    // Raised by 36 because the buttons take the bottom 18 + 72 = 90 units of the card.
    item.MakeModelContainer(back.transform(), {0, 36});

    engine::Text& state = Label(back.transform(), "", {card.x - 30, 44}, l.smallSize, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    state.color = l.warmButton;
    // Lets clicks on the text pass through to what lies beneath it.
    state.raycastTarget = false;
    Place(state, {0.5f, 1}, {0, -14});
    state.sceneObject().SetActive(false);
    item.stateLabel = &state;

    Ref<LocalCreatureHolder> self = &item;
    // The bottom row must fit a width of 360: Edit covers 18 to 168 from the left, Upload 180 to
    // 252 and Delete 270 to 342. The two icons are placed from the right edge, so a narrower card
    // pushes Upload into Edit first.
    engine::Button& edit = RoundedButton(back.transform(), "Edit", {150, 72}, l.button);
    Place(edit, {0, 0}, {18, 18});
    OnClick(edit, [self] {
        if (self) self->EditCreature();
    });
    item.editButton = &edit;
    engine::Button& upload = IconButton(back.transform(), IconKind::Upload, 72, l.quietButton);
    upload.sceneObject().name = "Upload";
    Place(upload, {1, 0}, {-108, 18});
    OnClick(upload, [self] {
        if (self) self->UploadCreature();
    });
    item.uploadButton = &upload;
    engine::Button& remove = IconButton(back.transform(), IconKind::Trash, 72, l.warmButton);
    remove.sceneObject().name = "Delete";
    Place(remove, {1, 0}, {-18, 18});
    OnClick(remove, [self] {
        if (self) self->RemoveCreature();
    });
    // Switched off in its own right, besides having an inactive parent: under an active parent it
    // still stays hidden until its own object is activated.
    back.sceneObject().SetActive(false);
    return back.sceneObject();
}

// Puts both the window and its card template under the templates object, as siblings, so the card
// is not part of the window. The stock is passed on by address and is still unfilled at this
// point.
LocalCreaturesBrowser& BuildLocalCreaturesBrowser(Transform& templates, Stage::Cell::StageStock& stageStock) {
    const Look& l = look();
    auto& window = WindowTemplate<LocalCreaturesBrowser>(templates, "Local Creatures Browser");
    SoftPanel& panel = Panel(window.transform(), "Panel", browserPanel);
    Title(panel.transform(), "My creatures", -70);

    RectTransform& items = Area(panel.transform(), "Items", itemsArea);
    // With the area centred, 680 units in a panel of 960 start 140 below the top. Lowering it by
    // 24 makes that 164, just clear of the title, which ends at 70 + 90 = 160.
    items.SetAnchoredPosition({0, -24});
    Common::Pagination::PagePicker& picker = BuildPagePicker(panel.transform(), 560);
    Place(picker, {0.5f, 0}, {0, 36});

    auto& holder = window.sceneObject().AddComponent<LocalCreaturesHolder>();
    holder.margin = cardMargin;
    holder.itemTemplate = &BuildCreatureCard(templates);
    holder.itemsContainer = &items;
    holder.pagePicker = &picker;
    // Must be the same component that the controller's fillStock fills, or the previews would be
    // built from an empty stock.
    holder.info.stageStock = &stageStock;
    window.creaturesHolder = &holder;

    engine::Text& empty = Label(panel.transform(), "No creatures yet. Make your first one with \"New creature\".", {1200, 80}, l.buttonTextSize);
    empty.color = l.mutedText;
    empty.raycastTarget = false;
    // The note's visibility is left to the holder; nothing here decides whether the list is empty.
    holder.emptyNote = &empty.sceneObject();

    Ref<LocalCreaturesHolder> h = &holder;
    engine::Button& create = RoundedButton(panel.transform(), "New creature", {360, 88}, l.warmButton);
    create.sceneObject().name = "New creature";
    Place(create, {1, 1}, {-48, -40});
    OnClick(create, [h] {
        if (h) h->AddCreature();
    });
    return window;
}

// --- the options ---

engine::Toggle& Switch(Transform& parent, const std::string& label, float y, void (OptionsWindow::*set)(bool), OptionsWindow& window) {
    // The setter comes as a pointer to a member function, so one helper serves all the switches.
    // The y is measured from the panel's top edge and is negative.
    engine::Toggle& toggle = engine::DefaultControls::CreateToggle(parent, label, {540, 72});
    toggle.sceneObject().name = label;
    // The whole row, label included, takes the click.
    toggle.sceneObject().AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0);
    Place(toggle, {0, 1}, {64, y});
    // Captures the handle and the setter by value, as both parameters are gone once the row is
    // built.
    toggle.onValueChanged.AddListener([w = Ref<OptionsWindow>(&window), set](bool value) {
        if (w) ((*w).*set)(value);
    });
    return toggle;
}

engine::Slider& Volume(Transform& parent, const std::string& label, float y, void (OptionsWindow::*set)(float), OptionsWindow& window) {
    const Look& l = look();
    engine::Text& caption = Label(parent, label, {540, 50}, l.labelSize, engine::TextAnchor::MiddleLeft);
    Place(caption, {0, 1}, {64, y});
    engine::Slider& slider = engine::DefaultControls::CreateSlider(parent, {520, 44});
    slider.sceneObject().name = label;
    // The slider starts 60 below the caption's top, 10 under its 50 high box, and is inset by 10
    // on both sides: 74 to 594 within the caption's 64 to 604.
    Place(slider, {0, 1}, {74, y - 60});
    slider.onValueChanged.AddListener([w = Ref<OptionsWindow>(&window), set](float value) {
        if (w) ((*w).*set)(value);
    });
    return slider;
}

OptionsWindow& BuildOptionsWindow(Transform& templates) {
    const Look& l = look();
    auto& window = WindowTemplate<OptionsWindow>(templates, "Options Window");
    SoftPanel& panel = Panel(window.transform(), "Panel", optionsPanel);
    Transform& p = panel.transform();
    Title(p, "Options", -70);

    // The left column is laid out by hand. Switches are 72 high and 80 apart; a volume block takes
    // 60 + 44 = 104 and the blocks are 130 apart. The last slider ends 734 below the panel's top,
    // and the reset button begins at 920 - 48 - 88 = 784, so the 50 units between them are too few
    // for another switch.
    window.music = &Switch(p, "Music", -160, &OptionsWindow::SetMusic, window);
    window.sound = &Switch(p, "Sound", -240, &OptionsWindow::SetSound, window);
    window.virtualJoystick = &Switch(p, "On-screen joystick", -320, &OptionsWindow::SetVirtualJoystick, window);
    window.fullscreen = &Switch(p, "Full screen", -400, &OptionsWindow::SetFullscreen, window);
    window.musicVolume = &Volume(p, "Music volume", -500, &OptionsWindow::SetMusicVolume, window);
    window.effectsVolume = &Volume(p, "Effects volume", -630, &OptionsWindow::SetEffectsVolume, window);

    // The keys, on the right half.
    engine::Text& heading = Label(p, "Keys", {500, 60}, l.headingSize, engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    heading.color = l.heading;
    Place(heading, {0, 1}, {720, -160});
    float y = -250;
    // One row for each binding, 80 apart and 64 high. Six rows end 714 below the panel's top; a
    // seventh would end at 794 and run into the Done button, whose top is at 784.
    for (const OptionsWindow::KeyBinding& binding : OptionsWindow::keyBindings) {
        RoundedImage& row = Rounded(p, std::string("Key ") + binding.keys, {640, 64}, l.card, l.fieldRadius);
        Place(row, {0, 1}, {720, y});
        engine::Text& keys = Label(row.transform(), binding.keys, {270, 64}, l.labelSize, engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
        keys.color = l.sand;
        Place(keys, {0, 0.5f}, {24, 0});
        engine::Text& action = Label(row.transform(), binding.action, {330, 64}, l.labelSize, engine::TextAnchor::MiddleLeft);
        // Within the row of 640 the keys take 24 to 294 and the action 300 to 630; a wider keys
        // box would need this offset moved too.
        Place(action, {0, 0.5f}, {300, 0});
        y -= 80;
    }

    Ref<OptionsWindow> w = &window;
    engine::Button& reset = RoundedButton(p, "Reset to defaults", {400, 88}, l.quietButton);
    reset.sceneObject().name = "Reset to defaults";
    Place(reset, {0, 0}, {64, 48});
    OnClick(reset, [w] {
        if (w) w->ResetToDefaults();
    });
    engine::Button& done = RoundedButton(p, "Done", {260, 88}, l.button);
    Place(done, {1, 0}, {-64, 48});
    OnClick(done, [w] {
        if (w) w->Quit();
    });
    return window;
}

// --- the loading screen of the first start ---

LoadingScreen& BuildLoadingScreen() {
    const Look& l = look();
    engine::Canvas& canvas = OverlayCanvas("Loading Screen", loadingSortingOrder);
    // The screen catches every click while it shows.
    SeaGradient(canvas.transform(), "Sea");
    engine::Text& title = Label(canvas.transform(), "Plankton", {1200, 200}, l.displaySize, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    RectOf(title).SetAnchoredPosition({0, 120});
    ProgressBar& bar = BuildProgressBar(canvas.transform(), {900, 40});
    RectOf(bar).SetAnchoredPosition({0, -60});
    engine::Text& status = Label(canvas.transform(), "", {900, 60}, l.labelSize);
    status.color = l.mutedText;
    RectOf(status).SetAnchoredPosition({0, -130});
    // Hidden from the start; whoever shows the screen has to activate this canvas.
    canvas.sceneObject().SetActive(false);

    // The component lives on an object of its own, outside the canvas, so it stays active while
    // the canvas it controls is switched off.
    auto& screen = SceneObject::Create("Loading").AddComponent<LoadingScreen>();
    screen.screen = &canvas.sceneObject();
    screen.progressBar = &bar;
    screen.status = &status;
    return screen;
}

// Creates one hidden placement for each showcase creature, starting on the left and changing
// sides: "26" goes to x = -620 and "12" to x = 620. A third id would land on the first one's spot,
// as only the sign changes.
Showcase& BuildShowcase(Stage::Cell::StageStock& stageStock) {
    auto& showcase = SceneObject::Create("Showcase").AddComponent<Showcase>();
    showcase.stageStock = &stageStock;
    float side = -1;
    for (const char* id : showcaseCreatures) {
        SceneObject& placement = SceneObject::Create(std::string("Showcase ") + id, &showcase.transform());
        placement.transform().SetPosition({side * showcaseX, showcaseY, showcaseDepth});
        placement.transform().SetLocalScale({showcaseUnits, showcaseUnits, showcaseUnits});
        placement.SetActive(false);
        // The ids and the placements are parallel lists: entry i of one belongs to entry i of the
        // other, so they must grow together.
        showcase.creatures.emplace_back(id);
        showcase.placements.emplace_back(&placement.transform());
        side = -side;
    }
    return showcase;
}

SceneObject& BuildAppControllerTemplate() {
    SceneObject& app = SceneObject::Create("AppController Template");
    // Switched off before the component is added, so that the AppController is at no moment active
    // on the template itself.
    app.SetActive(false);
    app.AddComponent<AppController>();
    return app;
}

}  // namespace

void Build() {
    // Set before anything is built, so that code run by the builders already sees the menu as the
    // current scene.
    Scene::current = SceneName::Menu;
    engine::Camera& camera = BuildCamera();
    engine::Canvas& worldCanvas = BuildWorldCanvas(camera);

    // The stage stock the previews are built from; filled once the pictures are made.
    auto& stageStock = SceneObject::Create("Stage Stock").AddComponent<Stage::Cell::StageStock>();

    engine::Canvas& canvas = OverlayCanvas("Canvas", 0);
    // The parent of the window stack. It is created before the account and back buttons, which are
    // therefore later siblings on the same canvas.
    RectTransform& windows = Area(canvas.transform(), "Windows", {0, 0});
    windows.StretchToParent();
    BlockerWindow& blocker = BuildBlockerLayer();
    SceneObject::Create("Blocker").AddComponent<BlockerHolder>().Begin(blocker);
    BuildToast();
    SceneObject& templates = SceneObject::Create("Templates");
    // Switched off before the windows are built under it, so none of them is active in the scene
    // while it is being put together.
    templates.SetActive(false);
    SceneObject& confirm = BuildConfirmDialogTemplate(&templates.transform());
    SceneObject::Create("UI Stock").AddComponent<GlobalUIStock>().confirmDialog = &confirm;

    SceneObject& controllerObject = SceneObject::Create("Main Menu");
    auto& controller = controllerObject.AddComponent<Controller>();
    controller.appController = &BuildAppControllerTemplate();
    controller.canvas = &windows.transform();
    controller.worldCanvas = &worldCanvas.transform();
    // The server requests' status: the online part's loading window, one for the whole menu.
    controller.loadingWindow = &OnlineUi::LoadingWindowTemplate();
    controller.loadingScreen = &BuildLoadingScreen();

    // The main window is a template too, and the parts it opens are attached to it here, before
    // the controller is given its object.
    MainWindow& mainWindow = BuildMainWindow(templates.transform());
    mainWindow.showcase = &BuildShowcase(stageStock);
    mainWindow.localCreaturesBrowser = &BuildLocalCreaturesBrowser(templates.transform(), stageStock).sceneObject();
    mainWindow.optionsWindow = &BuildOptionsWindow(templates.transform()).sceneObject();
    controller.mainWindow = &mainWindow.sceneObject();
    // Needs both the window and the controller, because it registers the button with each of them.
    BuildAccountButton(mainWindow, canvas.transform(), controller);
    controller.stageStock = &stageStock;

    engine::Button& back = IconButton(canvas.transform(), IconKind::Back, 96, look().warmButton);
    back.sceneObject().name = "Back";
    Place(back, {0, 1}, {margin, -margin});
    OnClick(back, [c = Ref<Controller>(&controller)] {
        if (c) c->Return();
    });
    // Hidden at first; the controller receives the object below and with it the control over when
    // the button shows.
    back.sceneObject().SetActive(false);
    controller.returnObject = &back.sceneObject();

    controller.loadSoundtrack = [] { return Soundtracks::Playable(SceneName::Menu); };
    // Deferred work: the stock is generated when the controller calls this, not while the scene is
    // being built. The handle is tested because the call may come after the stock's object is
    // gone.
    controller.fillStock = [stock = Ref<Stage::Cell::StageStock>(&stageStock)] {
        if (!stock) return;
        // Lives only until the callback returns, so a plain pointer into it kept in the stage
        // stock would dangle.
        const content::Stock generated;
        FillStageStockFromContent(*stock, generated, Catalogue::Load().schemas);
    };
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::Menu
