// The main menu, the editor and the cell stage on screen. CTest draws each with `plankton
// --screenshot FILE --frames N --size WxH --scene S --data-dir DIR` over a fresh, empty data
// folder and names the picture, N and WxH in PREFIX_PNG, PREFIX_FRAMES and PREFIX_SIZE
// (PLANKTON_MENU_SHOT, PLANKTON_EDITOR_SHOT, PLANKTON_EDITOR_CREATURE_SHOT, PLANKTON_CELL_SHOT;
// the editor is drawn once for a new creature and once with a built-in one). Each test steps the same scene
// headless at that size, the way the game starts it, and reads the picture where the scene's own
// objects are: the picture is not blank, and each main control is filled with its colour and
// carries its label or icon in the label's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/models/body_models.h"
#include "content/style/materials.h"
#include "engine/camera/camera.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/scene.h"
#include "game/menu/showcase.h"
#include "game/scenes/app_services.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/direct_start.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/state_bar.h"
#include "game/stage/cell/ui.h"
#include "tests/game/menu_fixture.h"
#include "tests/support/mean_pixel.h"

using engine::Color;
using engine::Color32;
using engine::Rect;

namespace {

struct Shot {
    std::shared_ptr<engine::Texture> picture;
    int frames = 0, width = 0, height = 0;
};

// The picture CTest made for this prefix, or none when the test runs outside CTest's check.
std::optional<Shot> ShotFromEnvironment(const std::string& prefix) {
    const char* path = std::getenv((prefix + "_PNG").c_str());
    const char* frames = std::getenv((prefix + "_FRAMES").c_str());
    const char* size = std::getenv((prefix + "_SIZE").c_str());
    if (!path || !frames || !size) return std::nullopt;
    const std::string sizeText = size;
    Shot shot{engine::Texture::LoadPNG(path), std::atoi(frames), std::stoi(sizeText),
              std::stoi(sizeText.substr(sizeText.find('x') + 1))};
    return shot;
}

int Distance(Color32 a, Color32 b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return static_cast<int>(std::sqrt(static_cast<float>(dr * dr + dg * dg + db * db)));
}

Rect ScreenRect(const engine::RectTransform& t) {
    const auto c = t.GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

class Picture {
public:
    explicit Picture(const engine::Texture& shot) : shot_(shot) {}

    // The pixel at a share of the rectangle's width and height, kept on the picture.
    Color32 At(const Rect& r, float u, float v) const {
        const int x = std::clamp(static_cast<int>(r.x + r.width * u), 0, shot_.width() - 1);
        const int y = std::clamp(static_cast<int>(r.y + r.height * v), 0, shot_.height() - 1);
        return shot_.GetPixel32(x, y);
    }

    // How many pixels of the rectangle are within `tolerance` of the colour.
    int CountNear(const Rect& r, Color32 colour, int tolerance) const {
        int count = 0;
        const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(shot_.width(), static_cast<int>(r.x + r.width));
        const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(shot_.height(), static_cast<int>(r.y + r.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Distance(shot_.GetPixel32(x, y), colour) <= tolerance) ++count;
        return count;
    }

    // The share of the rectangle's pixels within `tolerance` of the picture's left edge on
    // their row: a full-width backdrop shows there, as it does wherever nothing covers it.
    float BackdropShare(const Rect& r, int tolerance) const {
        int count = 0, all = 0;
        const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(shot_.width(), static_cast<int>(r.x + r.width));
        const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(shot_.height(), static_cast<int>(r.y + r.height));
        for (int y = y0; y < y1; ++y) {
            const Color32 backdrop = shot_.GetPixel32(1, y);
            for (int x = x0; x < x1; ++x, ++all)
                if (Distance(shot_.GetPixel32(x, y), backdrop) <= tolerance) ++count;
        }
        return all > 0 ? static_cast<float>(count) / static_cast<float>(all) : 1.0f;
    }

    // A picture is blank when it is black or one flat colour: its colours, in steps of 16 per
    // channel over a grid of samples, are counted, and the commonest may not cover it all.
    void ExpectNotBlank() const {
        std::map<int, int> colours;
        // The darkest deep-sea blue of the game's backgrounds still has a channel above this.
        constexpr unsigned char blackest = 12;
        int samples = 0, lit = 0;
        for (int y = 4; y < shot_.height(); y += 8)
            for (int x = 4; x < shot_.width(); x += 8) {
                const Color32 c = shot_.GetPixel32(x, y);
                ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
                ++samples;
                if (std::max({c.r, c.g, c.b}) > blackest) ++lit;
            }
        int commonest = 0;
        for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
        EXPECT_GE(colours.size(), 24u) << "too few colours: the picture is nearly flat";
        EXPECT_LT(commonest, samples * 9 / 10) << "one colour covers nine tenths of the picture";
        EXPECT_GT(lit, samples / 2) << "the picture is mostly black";
    }

private:
    const engine::Texture& shot_;
};

// The middle of the screen rectangle the renderer's bounds project to: well inside the
// surface, where the sway of a preview does not move its edge.
Rect ScreenMiddle(const engine::Camera& camera, const engine::Renderer& renderer, float share) {
    const engine::Bounds box = renderer.bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 e = box.extents;
        const engine::Vector3 p = box.center + engine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
        const engine::Vector3 s = camera.WorldToScreenPoint(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    const float w = (x1 - x0) * share, h = (y1 - y0) * share;
    return {(x0 + x1 - w) / 2, (y0 + y1 - h) / 2, w, h};
}

// The colour a graphic is drawn in where it covers what is behind it: its own times its
// control's tint.
Color32 DrawnColour(const engine::Graphic& graphic) {
    const Color c = graphic.color, t = graphic.tint();
    return Color32(Color{c.r * t.r, c.g * t.g, c.b * t.b, 1});
}

// How far the graphic covers what is behind it, with the fading groups above it.
float Opacity(const engine::Graphic& graphic) {
    return graphic.color.a * graphic.tint().a * engine::CanvasGroup::GroupAlpha(graphic.sceneObject());
}

constexpr int fillTolerance = 40;
constexpr int inkTolerance = 60;
constexpr int inkPixels = 12;

struct Point {
    float u, v;
};
// Shares of a rectangle where a control's own colour shows: its four sides' middles, just
// inside, where a centred label or icon does not reach.
constexpr Point controlPoints[] = {{0.07f, 0.5f}, {0.93f, 0.5f}, {0.5f, 0.14f}, {0.5f, 0.86f}};

// The graphic's colour fills its rectangle at those points. A see-through graphic (a control
// switched off) shows what is behind it too: its points then only agree with each other.
void ExpectFilled(const Picture& picture, const engine::Graphic& graphic, const std::string& what,
                  std::span<const Point> points = controlPoints) {
    const Rect r = ScreenRect(graphic.rectTransform());
    ASSERT_GT(r.width, 8) << what << " is too narrow to be seen";
    ASSERT_GT(r.height, 8) << what << " is too low to be seen";
    const Color32 expected = Opacity(graphic) > 0.99f ? DrawnColour(graphic) : picture.At(r, points[0].u, points[0].v);
    for (const auto& [u, v] : points) {
        const Color32 seen = picture.At(r, u, v);
        EXPECT_LE(Distance(seen, expected), fillTolerance)
            << what << " at (" << u << ", " << v << ") of its rectangle shows " << int(seen.r) << "," << int(seen.g) << ","
            << int(seen.b) << " for its colour " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }
}

// The label's (or icon's) colour appears inside its rectangle, in more than a few pixels.
void ExpectInk(const Picture& picture, const engine::Graphic& ink, const std::string& what) {
    EXPECT_GE(picture.CountNear(ScreenRect(ink.rectTransform()), DrawnColour(ink), inkTolerance), inkPixels)
        << "no ink of " << what << " in its rectangle";
}

// A button filled with its colour, and its label or icon on it.
void ExpectButton(const Picture& picture, const engine::Button& button, const std::string& what) {
    ASSERT_TRUE(button.targetGraphic) << what;
    ExpectFilled(picture, *button.targetGraphic, what);
    int marks = 0;
    std::vector<engine::Graphic*> graphics;
    button.sceneObject().GetComponentsInChildren(graphics);
    for (const engine::Graphic* graphic : graphics) {
        if (graphic == button.targetGraphic.get()) continue;
        ExpectInk(picture, *graphic, "the label of " + what);
        ++marks;
    }
    EXPECT_GT(marks, 0) << what << " has neither label nor icon";
}

class SceneScreenshot : public menutest::MenuTest {
protected:
    // Reads the picture and sets the headless screen to its size; false when there is none.
    bool Begin(const std::string& prefix) {
        shot = ShotFromEnvironment(prefix);
        if (!shot) return false;
        EXPECT_TRUE(shot->picture) << prefix;
        engine::Screen::Set(shot->width, shot->height, engine::Screen::headlessDpi);
        picture.emplace(*shot->picture);
        return static_cast<bool>(shot->picture);
    }
    // The scene's first frames, as `plankton --scene` runs them.
    void StartAsFirstScene(const char* scene) {
        engine.scenes().Load(scene);
        Steps(shot->frames);
    }
    // The shown object of that name (templates of the same name stay hidden).
    engine::SceneObject& Visible(const std::string& name) const {
        for (auto* rect : engine.world().FindObjectsOfType<engine::RectTransform>())
            if (rect->sceneObject().name == name && rect->sceneObject().activeInHierarchy()) return rect->sceneObject();
        throw std::runtime_error("no shown object named " + name);
    }
    const engine::Button& ButtonNamed(const std::string& name) const {
        auto* button = Visible(name).GetComponent<engine::Button>();
        if (!button) throw std::runtime_error(name + " is not a button");
        return *button;
    }
    const engine::Graphic& GraphicOf(engine::SceneObject& object) const {
        auto* graphic = object.GetComponent<engine::Graphic>();
        if (!graphic) throw std::runtime_error(object.name + " draws nothing");
        return *graphic;
    }

    // The four buttons along the editor's foot, each filled and labelled.
    void ExpectFooter(const char* onward) {
        std::vector<engine::Button*> footer;
        Visible("Footer").GetComponentsInChildren(footer);
        ASSERT_EQ(footer.size(), 4u) << "undo, redo, save and " << onward;
        for (const engine::Button* button : footer) ExpectButton(*picture, *button, "the footer's " + button->sceneObject().name);
        EXPECT_NO_THROW(Visible(onward + std::string(" Button")));
    }

    std::optional<Shot> shot;
    std::optional<Picture> picture;
};

}  // namespace

TEST_F(SceneScreenshot, MenuShowsTheMainWindowOverAFreshDataFolder) {
    if (!Begin("PLANKTON_MENU_SHOT")) GTEST_SKIP() << "no screenshot given (PLANKTON_MENU_SHOT_PNG); CTest makes one under Xvfb";
    StartAsFirstScene(Scenes::Menu::sceneName);
    ASSERT_TRUE(MenuReady()) << "the menu was not interactive after " << shot->frames << " frames";
    ASSERT_EQ(TopWindow(), "Main Window");

    picture->ExpectNotBlank();
    const engine::Text* title = Shown("Plankton");
    ASSERT_NE(title, nullptr) << "the title";
    ExpectInk(*picture, *title, "the title");
    for (const char* name : {"My creatures", Scenes::Menu::onlineButtonName, "Options", "Quit", Scenes::Menu::accountButtonName})
        ExpectButton(*picture, ButtonNamed(name), name);
}

// The showcase creatures' bodies are see-through surfaces in front of the menu's world-canvas
// backdrop: they must cover it, not let it be drawn over them.
TEST_F(SceneScreenshot, MenuShowcaseBodiesCoverTheBackdrop) {
    if (!Begin("PLANKTON_MENU_SHOT")) GTEST_SKIP() << "no screenshot given (PLANKTON_MENU_SHOT_PNG); CTest makes one under Xvfb";
    StartAsFirstScene(Scenes::Menu::sceneName);
    ASSERT_TRUE(MenuReady()) << "the menu was not interactive after " << shot->frames << " frames";
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto showcases = engine.world().FindObjectsOfType<MainMenu::Showcase>();
    ASSERT_EQ(showcases.size(), 1u);
    int bodies = 0;
    std::vector<engine::Renderer*> renderers;
    showcases.front()->sceneObject().GetComponentsInChildren(renderers);
    for (const engine::Renderer* renderer : renderers) {
        if (renderer->sceneObject().name != content::BodyModels::bodyMeshName) continue;
        if (!renderer->sharedMaterial() || renderer->sharedMaterial()->name != content::Materials::mainBodyName) continue;
        ++bodies;
        const Rect middle = ScreenMiddle(*camera, *renderer, 0.5f);
        ASSERT_GT(middle.width, 8) << "a showcase body is too small to be seen";
        EXPECT_LT(picture->BackdropShare(middle, 24), 0.25f)
            << "the backdrop shows through the body at " << middle.x << "," << middle.y << " " << middle.width << "x" << middle.height;
    }
    EXPECT_EQ(bodies, 2) << "the two showcase creatures' bodies";
}

// A new creature starts with its body: the heading with its hint, and the footer.
TEST_F(SceneScreenshot, EditorShowsTheBodyOfANewCreature) {
    if (!Begin("PLANKTON_EDITOR_SHOT")) GTEST_SKIP() << "no screenshot given (PLANKTON_EDITOR_SHOT_PNG); CTest makes one under Xvfb";
    ASSERT_NE(Scenes::AppServices::MakeApp(), nullptr);
    StartAsFirstScene(Scenes::Editor::sceneName);

    picture->ExpectNotBlank();
    engine::SceneObject& heading = Visible("Heading");
    constexpr Point panelSides[] = {{0.025f, 0.5f}, {0.975f, 0.5f}};
    ExpectFilled(*picture, GraphicOf(heading), "the heading", panelSides);
    std::vector<engine::Text*> texts;
    heading.GetComponentsInChildren(texts);
    ASSERT_EQ(texts.size(), 2u) << "the heading's title and hint";
    for (const engine::Text* text : texts) ExpectInk(*picture, *text, "the heading's \"" + text->text + "\"");
    ExpectFooter("Next");
}

// A creature with parts opens on its parts: the side panel with the list, the DNA badge and
// the footer.
TEST_F(SceneScreenshot, EditorWithACreatureShowsTheSidePanelTheDnaBadgeAndTheFooter) {
    if (!Begin("PLANKTON_EDITOR_CREATURE_SHOT"))
        GTEST_SKIP() << "no screenshot given (PLANKTON_EDITOR_CREATURE_SHOT_PNG); CTest makes one under Xvfb";
    // CTest's run edits the built-in default creature's file.
    Scenes::Editor::OpenCreatureFile(PLANKTON_SOURCE_DIR "/assets/Stage/Cell/Enemies/" + std::string(DirectStart::defaultCreature) + ".txt");
    ASSERT_NE(Scenes::AppServices::MakeApp(), nullptr);
    StartAsFirstScene(Scenes::Editor::sceneName);

    picture->ExpectNotBlank();
    // The side panel's own colour down both its sides, beside the list it holds.
    engine::SceneObject& side = Visible("Side Panel");
    constexpr Point panelSides[] = {{0.025f, 0.3f}, {0.975f, 0.3f}, {0.025f, 0.7f}, {0.975f, 0.7f}};
    ExpectFilled(*picture, GraphicOf(side), "the side panel", panelSides);

    // The parts list: every item on screen inside the side panel, with its name and price.
    const Rect panel = ScreenRect(*side.GetComponent<engine::RectTransform>());
    engine::SceneObject& items = Visible("Items");
    int shown = 0;
    for (engine::Transform* child : items.transform().children()) {
        engine::SceneObject& item = child->sceneObject();
        if (!item.activeInHierarchy()) continue;
        const Rect r = ScreenRect(*item.GetComponent<engine::RectTransform>());
        if (r.y + r.height < panel.y) continue;  // scrolled below the panel's foot
        ++shown;
        EXPECT_GE(r.x, panel.x) << item.name << " sticks out of the side panel";
        EXPECT_LE(r.x + r.width, panel.x + panel.width) << item.name << " sticks out of the side panel";
        constexpr Point itemBand[] = {{0.5f, 0.12f}, {0.5f, 0.88f}};
        ExpectFilled(*picture, GraphicOf(item), "the part " + item.name, itemBand);
        std::vector<engine::Text*> labels;
        item.GetComponentsInChildren(labels);
        EXPECT_EQ(labels.size(), 2u) << item.name << ": its name and its price";
        for (const engine::Text* label : labels) ExpectInk(*picture, *label, "the part " + item.name + "'s " + label->text);
    }
    EXPECT_GE(shown, 4) << "the parts list";

    engine::SceneObject& dna = Visible("DNA");
    ExpectFilled(*picture, GraphicOf(dna), "the DNA badge");
    std::vector<engine::Text*> dnaTexts;
    dna.GetComponentsInChildren(dnaTexts);
    ASSERT_EQ(dnaTexts.size(), 2u) << "the DNA badge's caption and points";
    for (const engine::Text* text : dnaTexts) ExpectInk(*picture, *text, "the DNA badge's " + text->text);

    ExpectFooter("Play");
}

TEST_F(SceneScreenshot, CellStageShowsTheSeaTheBarsTheCornerButtonsAndTheCreature) {
    if (!Begin("PLANKTON_CELL_SHOT")) GTEST_SKIP() << "no screenshot given (PLANKTON_CELL_SHOT_PNG); CTest makes one under Xvfb";
    DirectStart::Open(std::nullopt);
    ASSERT_NE(Scenes::AppServices::MakeApp(), nullptr);
    Scene::current = SceneName::CellStage;
    StartAsFirstScene(Scenes::CellStage::sceneName);

    picture->ExpectNotBlank();
    auto* ui = engine.world().FindObjectOfType<Stage::Cell::UI>();
    ASSERT_NE(ui, nullptr);
    // Each bar's fill in its colour right of its caption, and the caption on it.
    constexpr Point rightOfCaption[] = {{0.6f, 0.5f}, {0.95f, 0.5f}, {0.75f, 0.25f}, {0.75f, 0.75f}};
    for (const auto& [bar, name] : {std::pair{ui->healthBar, "the health bar"}, std::pair{ui->staminaBar, "the stamina bar"}}) {
        ASSERT_TRUE(bar) << name;
        ASSERT_TRUE(bar->rectTransform_) << name;
        ExpectFilled(*picture, GraphicOf(bar->rectTransform_->sceneObject()), name, rightOfCaption);
        auto* caption = bar->sceneObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(caption, nullptr) << name;
        ExpectInk(*picture, *caption, name + std::string("'s caption"));
    }
    ExpectButton(*picture, ButtonNamed("Pause Button"), "the pause button");
    ExpectButton(*picture, ButtonNamed("Editor Button"), "the editor button");

    // The creature in the middle of the view stands out from the sea around it.
    auto* controller = engine.world().FindObjectOfType<Stage::Cell::Controller>();
    ASSERT_TRUE(controller && controller->player) << "no player";
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(controller->player->transform().position());
    EXPECT_NEAR(at.x, shot->width / 2.0f, shot->width / 10.0f) << "the camera follows the creature";
    EXPECT_NEAR(at.y, shot->height / 2.0f, shot->height / 10.0f) << "the camera follows the creature";
    const Color32 creature = MeanPixel(*shot->picture, static_cast<int>(at.x), static_cast<int>(at.y), 6);
    // The sea: most points of a ring round the creature, clear of it, show it (a few may meet
    // food or the light's lines).
    constexpr int ringPoints = 12;
    const float ring = shot->height * 0.375f;
    int seaLike = 0;
    for (int i = 0; i < ringPoints; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / ringPoints;
        const Color32 sea = MeanPixel(*shot->picture, static_cast<int>(at.x + ring * std::cos(angle)),
                                      static_cast<int>(at.y + ring * std::sin(angle)), 3);
        if (Distance(creature, sea) > 30) ++seaLike;
    }
    EXPECT_GE(seaLike, ringPoints * 3 / 4) << "the creature's middle looks like the sea round it";
}
