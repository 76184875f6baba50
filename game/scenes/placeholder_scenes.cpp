#include "game/scenes/placeholder_scenes.h"

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/scene.h"
#include "game/ui/templates/gradient_image.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/ui_look.h"

namespace Scenes::Placeholders {

namespace {

using namespace UiTemplates;

struct Way {
    const char* label;
    SceneName scene;
};

constexpr engine::Vector2 panelSize{1000, 640};
constexpr engine::Vector2 buttonSize{480, 100};
constexpr float buttonStep = 124;

// Expects an object with a RectTransform, since the result is used without a test.
engine::RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().GetComponent<engine::RectTransform>(); }

void BuildScreen(const std::string& title, const std::string& note, const std::vector<Way>& ways) {
    const Look& l = look();
    engine::SceneObject& camera = engine::SceneObject::Create("Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>().backgroundColor = l.abyss;

    engine::Canvas& canvas = OverlayCanvas("Canvas", 0);
    auto& light = Area(canvas.transform(), "Surface Light", {0, 0});
    light.StretchToParent();
    auto& gradient = light.sceneObject().AddComponent<GradientImage>();
    gradient.top = l.shallows;
    gradient.bottom = l.abyss;
    // The gradient is decoration and must not take clicks.
    gradient.raycastTarget = false;

    SoftPanel& panel = Panel(canvas.transform(), "Panel", panelSize);
    engine::Text& heading = Label(panel.transform(), title, {900, 100}, l.titleSize, engine::TextAnchor::MiddleCenter,
                                  engine::Font::Style::Bold);
    RectOf(heading).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(heading).SetAnchoredPosition({0, -90});
    engine::Text& body = Label(panel.transform(), note, {880, 80}, l.buttonTextSize);
    body.color = l.mutedText;
    RectOf(body).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(body).SetAnchoredPosition({0, -180});

    // Offsets count up from the panel's bottom edge, and the last button always sits at 90. With
    // two ways the first is at 90 + 124 = 214 and the second at 90. With an empty list the size
    // wraps below zero, but the loop then places nothing.
    float y = 90 + buttonStep * static_cast<float>(ways.size() - 1);
    for (const Way& way : ways) {
        engine::Button& button = RoundedButton(panel.transform(), way.label, buttonSize, l.button);
        RectOf(button).SetAnchors({0.5f, 0}, {0.5f, 0});
        RectOf(button).SetAnchoredPosition({0, y});
        // The scene is captured by value, because the list of ways is a temporary that is gone
        // when the button is clicked.
        button.onClick.AddListener([scene = way.scene] { Scene::Load(scene); });
        y -= buttonStep;
    }
}

void BuildEditor() {
    BuildScreen("Creature editor", "The editor is still being made.",
                {{"Play the cell stage", SceneName::CellStage}, {"Main menu", SceneName::Menu}});
}

}  // namespace

void RegisterEditor(engine::SceneManager& scenes) {
    // The index is the enum's value, and the buttons here name their targets by the same enum, so
    // the scenes they lead to must be registered too.
    scenes.Register(static_cast<int>(SceneName::CreatureEditor), editorName, BuildEditor);
}

}  // namespace Scenes::Placeholders
