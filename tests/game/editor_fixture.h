#pragma once
// The creature editor's scene, headless, driven with the scripted mouse and keys as a player
// drives it: a fresh data folder, the shipped assets and catalogue, and an open creature whose
// save file the test may write first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/global_data.h"
#include "game/app/scene.h"
#include "game/app/storage.h"
#include "game/creature/cell_creature_save.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_builder.h"
#include "game/data/txt_utils.h"
#include "game/editor/control.h"
#include "game/editor/controller.h"
#include "game/editor/creature_builder_ui.h"
#include "game/editor/footer.h"
#include "game/editor/ui.h"
#include "game/editor/upgrade_object.h"
#include "game/scenes/editor_scene.h"
#include "game/ui/toast.h"
#include "game_ui_fixture.h"
#include "temp_folders.h"

namespace editortest {

using CreatureEditor::Controller;
using CreatureEditor::UpgradeObject;

inline const std::string creatureId = "0123456789abcdef0123456789abcdef";

// A creature with the given upgrades: each copy at (x, z) with size 0.
struct Copy {
    std::string id;
    float x, z;
};
inline SaveSlot SlotWith(const std::vector<Copy>& copies, int bones = 1) {
    SaveSlot slot;
    auto& save = dynamic_cast<Stage::Cell::CreatureSave&>(slot.Creature());
    while (save.bonesAmount < bones) save.AddTailBone();
    for (const Copy& c : copies) save.AddUpgradeObject(c.id, UpgradeObjectData({c.x, 0, c.z}, 0, 0));
    return slot;
}
inline void SetLevel(SaveSlot& slot, const std::string& id, int level) {
    std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(slot.Creature().GetUpgrade(id))->level = level;
}

class EditorTest : public gametest::GameUiTest {
public:  // table-driven tests drive the fixture from lambdas
    EditorTest() {
        engine.AddModule(std::make_unique<engine::Physics>());
        // The pointer's rays come from the main camera, as in the game.
        ui->eventSystem().screenRay = [](engine::Vector2 p, engine::Vector3& origin, engine::Vector3& direction) {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) return false;
            const engine::Ray ray = camera->ScreenPointToRay({p.x, p.y, 0});
            origin = ray.origin;
            direction = ray.direction;
            return true;
        };
        engine.world().DestroyImmediate(canvas->sceneObject());  // the scene brings its own
        engine::Folders::SetAssets(PLANKTON_SOURCE_DIR "/assets");
        Scenes::Editor::Register(engine.scenes());
    }
    ~EditorTest() override { gametest::FreshRun(); }

    // Opens the editor on the creature: `slot` is its save file first, when given.
    void Open(const SaveSlot* slot = nullptr) {
        GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(creatureId);
        if (slot) Storage::SerializeToTxt(GlobalData::playerCreature->FilePath(), *slot);
        engine.scenes().Load(Scenes::Editor::sceneName);
        Steps(3);
        controller = engine.world().FindObjectOfType<Controller>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->creatureBuilder, nullptr);
    }
    void Open(const SaveSlot& slot) { Open(&slot); }

    Stage::Cell::CreatureSave& Save() const { return dynamic_cast<Stage::Cell::CreatureSave&>(controller->CreatureSave()); }
    std::string SaveText() const { return TxtUtils::Serialize(Save()); }
    CreatureEditor::CreatureBuilderUI& BuilderUI() const { return *controller->ui->creatureBuilderUI; }

    // --- where things are on the screen ---
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Vector2 Centre(const engine::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The shown upgrades-list item of that upgrade.
    engine::Vector2 ListItem(const std::string& id) {
        engine::Transform* items = engine.world().Find("Items") ? &engine.world().Find("Items")->transform() : nullptr;
        if (items)
            for (engine::Transform* item : items->children())
                if (item->sceneObject().name == id) return Centre(*item->sceneObject().GetComponent<engine::RectTransform>());
        ADD_FAILURE() << "no list item " << id;
        return {};
    }
    // The centre of the shown control whose label reads `label`.
    engine::Vector2 Labelled(const std::string& label) {
        for (auto* text : engine.world().FindObjectsOfType<engine::Text>())
            if (text->text == label) return Centre(text->rectTransform());
        ADD_FAILURE() << "no control labelled " << label;
        return {};
    }

    // --- the mouse ---
    // Presses at `from`, moves to `to` over `frames` frames, holds there `hold` frames, releases.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10, int hold = 2) {
        engine::InputScript s;
        s.Frame().MouseMove(from).MouseDown();
        for (int i = 1; i <= frames; ++i) s.Frame().MouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        for (int i = 0; i < hold; ++i) s.Frame();
        s.Frame().MouseUp();
        s.Frame();
        Run(std::move(s));
    }
    // A new object of the upgrade dragged from the list to the world point.
    void DropNew(const std::string& id, engine::Vector3 world) { Drag(ListItem(id), ScreenOf(world)); }
    void Keys(std::initializer_list<engine::KeyCode> held, engine::KeyCode key) {
        engine::InputScript s;
        auto& frame = s.Frame();
        for (engine::KeyCode k : held) frame.KeyDown(k);
        frame.KeyDown(key);
        auto& up = s.Frame();
        up.KeyUp(key);
        for (engine::KeyCode k : held) up.KeyUp(k);
        Run(std::move(s));
    }

    // --- what the scene shows ---
    std::vector<UpgradeObject*> Objects(const std::string& id) {
        std::vector<UpgradeObject*> found;
        for (UpgradeObject* o : engine.world().FindObjectsOfType<UpgradeObject>())
            if (o->Name() == id && !o->isDestroying()) found.push_back(o);
        return found;
    }
    std::string ToastText() const { return Toast::main && Toast::main->text ? Toast::main->text->text : ""; }

    TempFolders folders;
    Controller* controller = nullptr;
};

}  // namespace editortest
