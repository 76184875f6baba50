#pragma once
// Stage::Cell::Initializer: builds the cell stage when the scene starts: the player's creature
// from its save, the queue of coming enemy kinds, the population and the map, then hands the
// stage to its controller and removes itself.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/app/save_slot.h"
#include "game/audio/soundtrack.h"
#include "game/creature/stage_stock.h"

namespace engine {
class Material;
}

namespace Stage::Cell {

class Controller;


class Initializer : public engine::Behaviour {
    ENGINE_COMPONENT(Initializer)
public:
    struct MapData {
        std::shared_ptr<engine::Material> normalBackground;
        const std::shared_ptr<engine::Material>& BackgroundMaterial() const { return normalBackground; }
    };

    // A creature played instead of a save file: the stage started directly from the command
    // line. It is played while the open creature has its id; a creature opened in the menu has
    // its own id and is read from its file.
    struct StartCreature {
        std::string id;
        SaveSlot slot;
    };
    static inline std::optional<StartCreature> startCreature;
    // The stage level a creature played from the command line starts at.
    static inline int startLevel = 0;

    // The start-up, in order. Errors in the creature's save end it (and leave the stage unbuilt).
    void Begin();

    // --- set in the scene ---
    engine::Ref<engine::SceneObject> creatureTemplate;
    engine::Ref<engine::SceneObject> creatureSensor;
    engine::Ref<Stage::Cell::StageStock> stageStock;
    engine::Ref<Stage::Cell::Controller> controller;
    // The stage's music: its songs play as a shuffle once the stage has started.
    std::shared_ptr<const Soundtrack> soundtrack;
    MapData mapData;

protected:
    void Start() override { Begin(); }
};

}  // namespace Stage::Cell
