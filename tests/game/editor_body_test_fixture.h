#pragma once
// The body-building phase headless: a small stage stock, the editor's top-view camera, the
// controller with its control (camera mode at the bottom of the stack) and window stack, and
// the body-building window from its template, which starts building the body when it opens.
// Input is scripted mouse frames on the 1920 x 1080 headless screen.

#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/scene.h"
#include "game/creature/cell_creature_save.h"
#include "game/creature/creature_builder.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/camera_controller.h"
#include "game/editor/control.h"
#include "game/editor/controller.h"
#include "game/editor/stock.h"
#include "game/editor/templates/body_builder_templates.h"
#include "game/editor/templates/body_handles_template.h"
#include "game/editor/ui.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/windows_controller.h"
#include "tests/game/builder_stock.h"
#include "tests/game/game_ui_fixture.h"

namespace editortest {

class BodyBuildingTest : public gametest::GameUiTest {
protected:
    BodyBuildingTest() {
        engine.AddModule(std::make_unique<engine::Physics>());
        GraphicQualityLevel::current = 1;
        GraphicQualityLevel::difference = 0;
        Scene::current = SceneName::CreatureEditor;
        stock = std::make_unique<buildertest::FixtureStock>();

        engine::SceneObject& cameraObject = engine::SceneObject::Create("Editor Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraController = &cameraObject.AddComponent<CreatureEditor::CameraController>();
        cameraController->camera = camera;
        cameraController->SwitchTo2D();
        ui->eventSystem().screenRay = [c = camera](engine::Vector2 p, engine::Vector3& origin, engine::Vector3& direction) {
            const engine::Ray ray = c->ScreenPointToRay({p.x, p.y, 0});
            origin = ray.origin;
            direction = ray.direction;
            return true;
        };

        engine::SceneObject& stockObject = engine::SceneObject::Create("Editor Stock");
        editorStock = &stockObject.AddComponent<CreatureEditor::Stock>();
        editorStock->boneModel = UiTemplates::BuildBoneModelTemplate(&stock->holder->transform());
        editorStock->bodySizeArrowHolder = UiTemplates::BuildBodySizeArrowHolder(nullptr);

        controller = &engine::SceneObject::Create("Editor").AddComponent<CreatureEditor::Controller>();
        controller->cameraController = cameraController;
        controller->stock = editorStock;
        editorUI = &engine::SceneObject::Create("Editor UI").AddComponent<CreatureEditor::UI>();
        editorUI->windowsController = std::make_unique<WindowsController>(controller, canvas->transform(), nullptr);
        controller->ui = editorUI;
        bodyBuilderTemplate = &UiTemplates::BuildBodyBuilderUITemplate(nullptr);
    }
    ~BodyBuildingTest() override {
        controller->control.reset();
        controller->creatureBuilder.reset();
        GraphicQualityLevel::difference = 0;
        Scene::current = SceneName::Menu;
    }

    // Opens the body-building window on a creature with these bone sizes, head first.
    void Open(std::vector<float> sizes) {
        if (editorUI->bodyBuilderUI && editorUI->bodyBuilderUI->IsOpen())
            editorUI->windowsController->Close(*editorUI->bodyBuilderUI);
        controller->control.reset();
        controller->creatureBuilder.reset();
        save.bonesAmount = static_cast<int>(sizes.size());
        save.bonesSizes = std::move(sizes);
        controller->creatureBuilder = std::make_unique<CreatureBuilder>(save, *stock->stock, hooks);
        controller->control = std::make_unique<CreatureEditor::Control>(*controller);
        controller->control->Begin();
        controller->RecordEdit();  // the history starts from the creature as it opened
        editorUI->bodyBuilderUI = editorUI->windowsController->Create<CreatureEditor::BodyBuilderUI>(*bodyBuilderTemplate);
        Steps(2);
    }

    Stage::CreatureSave& Save() { return controller->creatureBuilder->creatureSave; }
    engine::Vector2 OnScreen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Transform& Arrow(bool front) const {
        return editorStock->bodySizeArrowHolder->transform().GetChild(front ? 0 : 1);
    }
    // A press at `from`, moved by each offset in turn (one frame each), then released.
    void Drag(engine::Vector2 from, std::initializer_list<engine::Vector2> offsets) {
        engine::InputScript s;
        s.Frame().MouseMove(from).MouseDown();
        for (engine::Vector2 offset : offsets) s.Frame().MouseMove(from + offset);
        s.Frame().MouseUp();
        s.Frame();
        Run(std::move(s));
    }
    // Drags the arrow along the screen's vertical by `pixels` (up is positive), in one move.
    void DragArrow(bool front, float pixels) { Drag(OnScreen(Arrow(front).position()), {{0, pixels}}); }

    std::unique_ptr<buildertest::FixtureStock> stock;
    buildertest::NoHooks hooks;
    Stage::Cell::CreatureSave save;
    engine::Camera* camera = nullptr;
    CreatureEditor::CameraController* cameraController = nullptr;
    CreatureEditor::Stock* editorStock = nullptr;
    CreatureEditor::Controller* controller = nullptr;
    CreatureEditor::UI* editorUI = nullptr;
    engine::SceneObject* bodyBuilderTemplate = nullptr;
};

}  // namespace editortest
