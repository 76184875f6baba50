/*
 * Assembles the cell stage in code and joins its parts by pointers. Build makes the stage
 * controller first, and each helper then returns the object or component that Build stores on the
 * controller or the initializer. The camera and the range volume are children of the population
 * object, so they move with it. Windows, the joystick and the creature template are made under
 * inactive parents and handed on as templates. The order in Build matters, because later helpers
 * read pointers that earlier steps have set.
 */
#include "game/scenes/cell_stage_scene.h"

#include <array>
#include <memory>
#include <string>

#include "content/templates/stage_templates.h"
#include "content/templates/stock.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/layer.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/catalogue.h"
#include "game/scenes/audio_setup.h"
#include "game/scenes/content_stage_stock.h"
#include "game/scenes/direct_start.h"
#include "game/scenes/environment_stock.h"
#include "game/stage/cell/abilities/abilities.h"
#include "game/stage/cell/camera_controller.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature_template.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/defeat_window.h"
#include "game/stage/cell/environment/bubbles_controller.h"
#include "game/stage/cell/initializer.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/meat_controller.h"
#include "game/stage/cell/menu.h"
#include "game/stage/cell/power_ups_controller.h"
#include "game/stage/cell/stage_end_window.h"
#include "game/stage/cell/state_bar.h"
#include "game/stage/cell/stock.h"
#include "game/stage/cell/ui.h"
#include "game/stage/cell/virtual_joystick.h"
#include "game/ui/blocker_holder.h"
#include "game/ui/blocker_window.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/progress_bar_template.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/templates/window_template.h"
#include "game/ui/windows_controller.h"

namespace Scenes::CellStage {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace UiTemplates;

namespace {

// --- the stage's windows without rules of their own ---

// The in-game panel: bars, ability buttons, pause and editor; the first window of the stack.
class GamePanel : public Stage::Cell::Window {
    ENGINE_COMPONENT(GamePanel)
};

// Shown over the defeat window while a video loads.
class LoadingWindow : public Stage::Cell::Window {
    ENGINE_COMPONENT(LoadingWindow)
};

// --- layout, in canvas units ---

constexpr float margin = 44;
constexpr float barGap = 22;
constexpr float barLabelInset = 28;
constexpr float cornerButton = 116;
constexpr Vector2 editorButton{240, 100};
constexpr float abilityButton = 148;
constexpr float abilityIcon = 104;
constexpr float abilityGap = 26;
constexpr Vector2 windowButton{500, 100};
constexpr float joystickBase = 300;
constexpr float joystickKnob = 130;

// Colours of the two bars: warm coral health, seafoam stamina.
constexpr Color healthFill{0.898f, 0.392f, 0.341f, 1};
constexpr Color staminaFill{0.392f, 0.863f, 0.800f, 1};

// Camera and background, in world units.
constexpr float cameraFar = 40;
// Environment objects farther from the player than this have drifted out of range.
constexpr float objectsRange = 30;
// Degrees, passed to Euler as the turns about x and y.
constexpr float lightPitch = 65, lightYaw = 150;

// Food laid out around the start: a ring of meat scraps, two per step outwards.
constexpr int foodRings = 3;
// Six pieces in each of the three rings, 18 in all.
constexpr int foodPerRing = 6;
constexpr float foodFirstRing = 3.5f, foodRingStep = 3;

// Dereferences the result unchecked, so the component's object must already have a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().GetComponent<engine::RectTransform>(); }

// Both anchors take the same point, so the element keeps its own size when the parent is resized,
// and `at` is the offset of its pivot from that point of the parent.
void Place(engine::Component& c, Vector2 anchor, Vector2 pivot, Vector2 at) {
    engine::RectTransform& r = RectOf(c);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(at);
}

// Hung from the middle of the panel's top edge, so y is negative and measures down to the centre
// of the title.
engine::Text& Title(Transform& panel, const std::string& text, float y, float width) {
    engine::Text& title =
        Label(panel, text, {width, 90}, look().titleSize, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    Place(title, {0.5f, 1}, {0.5f, 0.5f}, {0, y});
    return title;
}

// Measured like the title, from the top edge down to the centre of the text; the caller picks a
// box tall enough for its lines.
engine::Text& Body(Transform& panel, const std::string& text, Vector2 size, float y) {
    engine::Text& body = Label(panel, text, size, look().buttonTextSize);
    body.color = look().mutedText;
    Place(body, {0.5f, 1}, {0.5f, 0.5f}, {0, y});
    return body;
}

// Hung from the middle of the panel's bottom edge, unlike the texts, so a larger y puts the button
// higher. The handler is taken by value and moved into the listener.
template <class F> engine::Button& WindowButton(Transform& panel, const std::string& label, Color color, Vector2 at, F onClick) {
    engine::Button& button = RoundedButton(panel, label, windowButton, color);
    Place(button, {0.5f, 0}, {0.5f, 0.5f}, at);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// --- the HUD ---

Stage::Cell::StateBar& BuildStateBar(Transform& parent, const std::string& name, const std::string& caption, Color fill, float y) {
    const Look& l = look();
    using Stage::Cell::StateBar;
    // A corner radius of half the height turns the ends of the bar into half circles.
    RoundedImage& track = Rounded(parent, name, {StateBar::width, StateBar::height}, l.track, StateBar::height / 2);
    Place(track, {0, 1}, {0, 1}, {margin, y});
    // The track, like the fill below, takes no part in hit tests, so a touch on the bar isn't
    // caught by it.
    track.raycastTarget = false;
    RoundedImage& bar = Rounded(track.transform(), "Fill", {StateBar::width, StateBar::height}, fill, StateBar::height / 2);
    // Anchor and pivot both sit on the left edge, so a change of the fill's width moves only its
    // right end.
    Place(bar, {0, 0.5f}, {0, 0.5f}, {0, 0});
    bar.raycastTarget = false;
    engine::Text& label = Label(track.transform(), caption, {StateBar::width - 2 * barLabelInset, StateBar::height},
                                l.labelSize, engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    label.color = l.abyss;
    Place(label, {0, 0.5f}, {0, 0.5f}, {barLabelInset, 0});
    // The component sits on the track but is given the fill's rectangle, so the track keeps its
    // full length as the background.
    auto& stateBar = track.sceneObject().AddComponent<StateBar>();
    stateBar.rectTransform_ = &RectOf(bar);
    return stateBar;
}

SceneObject& BuildAbilityButton(Transform& parent, Stage::Cell::UI& ui, int id) {
    const Look& l = look();
    engine::Button& button = RoundedButton(parent, "", {abilityButton, abilityButton}, l.quietButton);
    button.sceneObject().name = "Ability " + std::to_string(id);
    // Counts back from the right edge, so the highest id sits in the corner. With five buttons, id
    // 4 is at -44, id 3 at -44 - (148 + 26) = -218 and id 0 at -740.
    const float x = -margin - static_cast<float>(Stage::Cell::UI::abilityButtonsAmount - 1 - id) * (abilityButton + abilityGap);
    Place(button, {1, 0}, {1, 0}, {x, margin});
    SceneObject& icon = SceneObject::Create("Icon", &button.transform());
    icon.AddComponent<engine::RectTransform>().SetSizeDelta({abilityIcon, abilityIcon});
    auto& image = icon.AddComponent<engine::Image>();
    image.color = l.icon;
    // The icon lies on top of the button, so it must not take the touch meant for the button.
    image.raycastTarget = false;
    // The handler keeps a Ref and tests it before the call, so a click does nothing once the
    // target is gone; the id is copied, as the loop that supplies it moves on.
    button.onClick.AddListener([ui = Ref<Stage::Cell::UI>(ui), id] {
        if (ui) ui->ActiveAbility(id);
    });
    return button.sceneObject();
}

GamePanel& BuildGamePanel(Transform& canvas, Stage::Cell::UI& ui) {
    const Look& l = look();
    SceneObject& root = SceneObject::Create("Game Window", &canvas);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& panel = root.AddComponent<GamePanel>();

    ui.healthBar = &BuildStateBar(root.transform(), "Health Bar", "Health", healthFill, -margin);
    // One bar height and one gap below the health bar; y runs downwards from the top edge, hence
    // the minus signs.
    ui.staminaBar = &BuildStateBar(root.transform(), "Stamina Bar", "Stamina", staminaFill,
                                   -margin - Stage::Cell::StateBar::height - barGap);

    engine::Button& pause = IconButton(root.transform(), IconKind::Pause, cornerButton, l.quietButton);
    Place(pause, {1, 1}, {1, 1}, {-margin, -margin});
    pause.onClick.AddListener([ui = Ref<Stage::Cell::UI>(ui)] {
        if (ui) ui->SuspendGame();
    });
    engine::Button& editor = RoundedButton(root.transform(), "Editor", editorButton, l.quietButton);
    // Left of the pause button by one gap: x is -44 - 116 - 22 = -182. The editor button is 16
    // units lower in height, so it starts 8 further down, at -52, and the two share a centre line.
    Place(editor, {1, 1}, {1, 1}, {-margin - cornerButton - barGap, -margin - (cornerButton - editorButton.y) / 2});
    editor.onClick.AddListener([ui = Ref<Stage::Cell::UI>(ui)] {
        if (ui) ui->LoadCreatureEditor();
    });

    // Added in order of id, so a button's place in the list equals the id it passes to
    // ActiveAbility.
    for (int id = 0; id < Stage::Cell::UI::abilityButtonsAmount; ++id)
        ui.abilityButtons.emplace_back(&BuildAbilityButton(root.transform(), ui, id));
    ui.gameWindow = &root;
    return panel;
}

SceneObject& BuildJoystick(Transform& templates) {
    const Look& l = look();
    // Half the side as corner radius makes the square a disc; the ring and the knob are rounded
    // the same way.
    RoundedImage& base = Rounded(templates, "Joystick", {joystickBase, joystickBase}, l.panelRim, joystickBase / 2);
    base.color.a = 0.28f;
    base.raycastTarget = false;
    // 16 units smaller than the base, which leaves a rim 8 units wide all round.
    RoundedImage& ring = Rounded(base.transform(), "Ring", {joystickBase - 16, joystickBase - 16}, l.abyss, (joystickBase - 16) / 2);
    ring.color.a = 0.35f;
    ring.raycastTarget = false;
    RoundedImage& knob = Rounded(base.transform(), "Knob", {joystickKnob, joystickKnob}, l.accent, joystickKnob / 2);
    knob.color.a = 0.85f;
    knob.raycastTarget = false;
    auto& joystick = base.sceneObject().AddComponent<Stage::Cell::VirtualJoystick>();
    // The joystick component lives on the base and gets the knob's rectangle, since the knob is a
    // separate child.
    joystick.knob = &RectOf(knob);
    return base.sceneObject();
}

// --- windows ---

SceneObject& BuildMenu(Transform& templates) {
    const Look& l = look();
    auto& menu = WindowTemplate<Stage::Cell::Menu>(templates, "Menu Window");
    SoftPanel& panel = Panel(menu.transform(), "Panel", {900, 620});
    Title(panel.transform(), "Paused", -90, 800);
    Body(panel.transform(), "Level progress", {700, 60}, -200);
    ProgressBar& bar = BuildProgressBar(panel.transform(), {640, 40});
    Place(bar, {0.5f, 1}, {0.5f, 0.5f}, {0, -260});
    // The bar is made here but driven through the menu, which needs this pointer to reach it.
    menu.levelProgress = &bar;
    const Ref<Stage::Cell::Menu> self(menu);
    // The button centres are 210 and 90 above the bottom edge; at a height of 100 that leaves 20
    // units between the two. The other two-button window uses the same spacing.
    WindowButton(panel.transform(), "Continue", l.button, {0, 210}, [self] {
        if (self) self->Continue();
    });
    WindowButton(panel.transform(), "Quit to menu", l.warmButton, {0, 90}, [self] {
        if (self) self->Quit();
    });
    return menu.sceneObject();
}

SceneObject& BuildLoading(Transform& templates) {
    auto& loading = WindowTemplate<LoadingWindow>(templates, "Loading Window");
    SoftPanel& panel = Panel(loading.transform(), "Panel", {760, 320});
    Title(panel.transform(), "Loading the video…", -110, 700);
    Body(panel.transform(), "One moment", {600, 60}, -200);
    return loading.sceneObject();
}

// The loading window is passed in already built, because the defeat window keeps a pointer to it.
SceneObject& BuildDefeat(Transform& templates, SceneObject& loading) {
    const Look& l = look();
    auto& defeat = WindowTemplate<Stage::Cell::DefeatWindow>(templates, "Defeat Window");
    defeat.loadingWindow = &loading;
    SoftPanel& panel = Panel(defeat.transform(), "Panel", {1000, 640});
    Title(panel.transform(), "Defeated", -90, 900);
    Body(panel.transform(), "Watch a video to come back with your progress,\nor start this level again.", {880, 140}, -230);
    const Ref<Stage::Cell::DefeatWindow> self(defeat);
    WindowButton(panel.transform(), "Revive", l.button, {0, 210}, [self] {
        if (self) self->Revive();
    });
    WindowButton(panel.transform(), "Start the level again", l.quietButton, {0, 90}, [self] {
        if (self) self->LoadCheckpoint();
    });
    return defeat.sceneObject();
}

SceneObject& BuildStageEnd(Transform& templates) {
    const Look& l = look();
    auto& end = WindowTemplate<Stage::Cell::StageEndWindow>(templates, "Stage End Window");
    SoftPanel& panel = Panel(end.transform(), "Panel", {1000, 560});
    Title(panel.transform(), "The stage is yours", -90, 900);
    Body(panel.transform(), "Your creature has grown through every level of the ocean.", {880, 140}, -220);
    const Ref<Stage::Cell::StageEndWindow> self(end);
    WindowButton(panel.transform(), "Back to the menu", l.button, {0, 100}, [self] {
        // The qualified name calls the global Window's own Quit directly, whatever a class derived
        // from it declares or overrides under that name.
        if (self) self->::Window::Quit();
    });
    return end.sceneObject();
}

Stage::Cell::UI& BuildUI(Stage::Cell::Controller& controller) {
    engine::Canvas& canvas = OverlayCanvas("Stage Canvas", 0);
    SceneObject& templates = SceneObject::Create("Window Templates");
    // Everything made under this object is inactive through its parent, so the templates don't
    // show or run in the scene themselves.
    templates.SetActive(false);

    auto& ui = SceneObject::Create("Stage UI").AddComponent<Stage::Cell::UI>();
    ui.controller = &controller;
    ui.canvas = &canvas.sceneObject();
    // The returned panel isn't needed here: the helper has already stored the bars, the buttons
    // and the panel's object in ui.
    BuildGamePanel(canvas.transform(), ui);
    ui.joystick = &BuildJoystick(templates.transform());
    ui.menuWindow = &BuildMenu(templates.transform());
    // The inner call runs first, so the loading window exists before the defeat window that refers
    // to it.
    ui.defeatWindow = &BuildDefeat(templates.transform(), BuildLoading(templates.transform()));
    ui.stageEndWindow = &BuildStageEnd(templates.transform());

    BlockerWindow& blocker = BuildBlockerLayer();
    SceneObject::Create("Blocker").AddComponent<BlockerHolder>().Begin(blocker);
    return ui;
}

// --- the world ---

void BuildCameraAndLight(Transform& population) {
    // A child of the population object, so its local position stays an offset from wherever the
    // population has moved.
    SceneObject& camera = SceneObject::Create("Stage Camera", &population);
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0, Stage::Cell::CameraController::height, 0});
    // A pitch of 90 degrees turns the view straight down, onto the plane the creatures move in.
    camera.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto& c = camera.AddComponent<engine::Camera>();
    c.orthographic = true;
    // This is half the height: the view shows 13 units of sea from top to bottom and about 23.1
    // across at 16:9.
    c.orthographicSize = viewHalfHeight;
    // A window narrower than 16:9 shows the 16:9 view's width of sea, and more above and below.
    c.minAspect = 16.0f / 9.0f;
    c.nearClipPlane = 0.1f;
    c.farClipPlane = cameraFar;
    c.backgroundColor = look().abyss;
    camera.AddComponent<Stage::Cell::CameraController>().cameraTransform = &camera.transform();

    SceneObject& light = SceneObject::Create("Light");
    light.transform().SetRotation(engine::Quaternion::Euler(lightPitch, lightYaw, 0));
    light.AddComponent<engine::Light>().intensity = 1.0f;
    // Puts the shared render settings back to their defaults, so that nothing another scene
    // changed there carries over into the stage.
    engine::RenderSettings::current() = engine::RenderSettings();
}

SceneObject& BuildCreatureTemplate(Transform& templates) {
    SceneObject& creature = SceneObject::Create("Creature Template", &templates);
    creature.SetLayer(Layer::Number::body);
    auto& body = creature.AddComponent<engine::Rigidbody>();
    // Leaves movement along x and z and turning about y, so a creature can neither leave the plane
    // of the sea nor tip over in it.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);
    // A creature goes only where it steers: nothing sets it drifting until an effect enables drag.
    body.SetDrag(engine::Infinity);
    auto& capsule = creature.AddComponent<engine::CapsuleCollider>();
    // Lays the capsule's long axis along the creature's own z, which stays level because tilting
    // is frozen above.
    capsule.SetDirection(engine::CapsuleCollider::ZAxis);
    auto& creatureTemplate = creature.AddComponent<Stage::Cell::CreatureTemplate>();
    // The template component keeps pointers to the collider and the body, so both are added before
    // it is filled in.
    creatureTemplate.capsuleCollider = &capsule;
    creatureTemplate.rigidbody = &body;
    return creature;
}

Stage::Cell::StageStock& BuildStageStock(const content::Stock& content) {
    auto& stageStock = SceneObject::Create("Stage Stock").AddComponent<Stage::Cell::StageStock>();
    // Fills the stock from the content and the catalogue's schemas; the three effects are set
    // separately below.
    FillStageStockFromContent(stageStock, content, Catalogue::Load().schemas);
    stageStock.electricEffect = &content.Template("electricEffect");
    stageStock.inkEffect = &content.Template("inkEffect");
    stageStock.poisonEffect = &content.Template("poisonEffect");
    return stageStock;
}

Stage::Cell::Stock& BuildStock(const content::Stock& content) {
    auto& stock = SceneObject::Create("Stock").AddComponent<Stage::Cell::Stock>();
    stock.blood = &content.Template("blood");
    stock.healthBar = &content.Template("healthBar");
    return stock;
}

// The objects object: the map's object controllers (the bubbles' first) on a trigger volume that
// rides with the population under the player, so that environment objects drifting out of
// range leave it. Its body is a dynamic one held still: two kinematic bodies (the volume and a
// kraken or a weed) never meet.
Stage::Cell::BubblesController& BuildObjects(Transform& population) {
    // Parented to the population, so the volume's centre follows it and the range is measured from
    // there.
    SceneObject& objects = SceneObject::Create("Objects", &population);
    auto& body = objects.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto& volume = objects.AddComponent<engine::SphereCollider>();
    volume.SetRadius(objectsRange);
    // A trigger reports what enters and leaves without pushing it, so creatures inside the volume
    // move freely.
    volume.SetIsTrigger(true);
    return objects.AddComponent<Stage::Cell::BubblesController>();
}

Stage::Cell::Map& BuildMap(const content::Stock& content, Stage::Cell::Controller& controller,
                           Stage::Cell::Initializer::MapData& mapData) {
    auto& map = SceneObject::Create("Map").AddComponent<Stage::Cell::Map>();
    map.controller = &controller;
    // Reads controller.creaturesController, so Build must have set it before the map is made.
    map.objectsControllers.emplace_back(&BuildObjects(controller.creaturesController->transform()));
    SceneObject& background = engine::Instantiate(content.Template("background"));
    background.name = "Background";
    // Used unchecked below, so the background template has to carry a renderer with a material.
    auto* renderer = background.GetComponent<engine::Renderer>();
    // The stage's own material, so that the episode pictures it shows stay with the stage.
    mapData.normalBackground = std::make_shared<engine::Material>(*renderer->sharedMaterial());
    map.background = renderer;
    // Pushed in order, so an index into backgroundTextures is the background's number in the
    // content.
    for (int e = 0; e < content::Stock::backgroundCount(); ++e) map.backgroundTextures.push_back(content.background(e));
    return map;
}

// Scraps of meat around the start, so that there is something to eat from the first moment.
void LayOutFood(SceneObject& meatTemplate) {
    for (int ring = 0; ring < foodRings; ++ring) {
        // The radii come out as 3.5, 6.5 and 9.5 units.
        const float radius = foodFirstRing + foodRingStep * static_cast<float>(ring);
        const float turn = 360.0f / foodPerRing;
        for (int k = 0; k < foodPerRing; ++k) {
            // Pieces are 60 degrees apart and each ring is turned by half a step from the one
            // inside it: the first starts at 0, the second at 30 and the third at 60, so
            // neighbouring rings are staggered.
            const float angle = turn * (static_cast<float>(k) + 0.5f * static_cast<float>(ring));
            // Turning a vector along z about the y axis keeps y at 0, so all pieces lie in one
            // plane, centred on the world's origin.
            const Vector3 at = engine::Quaternion::Euler(0, angle, 0) * Vector3(0, 0, radius);
            SceneObject& piece = engine::Instantiate(meatTemplate, at, engine::Quaternion::identity);
            // Adds the component only to a copy that lacks it, so that no piece ends up with two.
            if (!piece.GetComponent<Stage::Cell::Meat>()) piece.AddComponent<Stage::Cell::Meat>();
        }
    }
}

}  // namespace

void Build() {
    // Done before anything is built, so that the steps below find an open creature; one that is
    // already open is kept.
    if (!DirectStart::IsOpen()) DirectStart::Open(std::nullopt);
    // This object ends with the function, while pointers to its templates stay behind in the
    // stocks and the initializer, so the templates themselves must live longer than it does.
    const content::Stock content;

    // Made first, because the power-ups, the on-screen controls, the map and the initializer are
    // all given its address.
    auto& controller = SceneObject::Create("Stage Controller").AddComponent<Stage::Cell::Controller>();
    // Must be set before FillEnvironmentStock below, which is passed *controller.stock.
    controller.stock = &BuildStock(content);
    auto& population = SceneObject::Create("Creatures").AddComponent<Stage::Cell::CreaturesController>();
    // Set early for BuildMap, which hangs the range volume on this object.
    controller.creaturesController = &population;
    BuildCameraAndLight(population.transform());
    auto& meat = SceneObject::Create("Meat Controller").AddComponent<Stage::Cell::MeatController>();
    meat.meatTemplate = &content.Template("meat");
    controller.meatController = &meat;
    auto& powerUps = SceneObject::Create("Power Ups").AddComponent<Stage::Cell::PowerUpsController>();
    powerUps.controller = &controller;
    controller.powerUpsController = &powerUps;
    FillEnvironmentStock(*controller.stock, powerUps, content);
    controller.ui = &BuildUI(controller);

    SceneObject& templates = SceneObject::Create("Creature Templates");
    // Switched off before the creature template is built under it, so the template is inactive
    // from the start and only serves for copying.
    templates.SetActive(false);
    SceneObject::Create("Builded Creatures").AddComponent<BuildedCreatures>();

    auto& initializer = SceneObject::Create("Initializer").AddComponent<Stage::Cell::Initializer>();
    initializer.controller = &controller;
    initializer.creatureTemplate = &BuildCreatureTemplate(templates.transform());
    initializer.creatureSensor = &content.Template("sensor");
    initializer.stageStock = &BuildStageStock(content);
    // May be null, when there is no audio controller or the sounds fail to load; the rest of the
    // scene is built all the same.
    initializer.soundtrack = Soundtracks::Playable(SceneName::CellStage);
    Stage::Cell::RegisterAbilities();
    // Comes after the initializer, because BuildMap also writes the stage's background material
    // into its mapData.
    controller.map = &BuildMap(content, controller, initializer.mapData);
    // Copies the same template that the meat controller was given above.
    LayOutFood(content.Template("meat"));
}

// Only hands over the function; the objects are made when Build is called, not at registration.
void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::CellStage
