#include "game/stage/cell/meat_controller.h"

#include "engine/core/world.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/meat.h"

namespace Stage::Cell {

namespace {
// How far a piece lies from the remains' centre, per piece of the remains.
constexpr float scatterPerPiece = 0.4f;
}  // namespace

void MeatController::CreateMeat(engine::Vector3 position, int amount) {
    for (int i = 0; i < amount; ++i) {
        const engine::Vector3 direction = RandomUtils::NormalizedVector3();
        const engine::Vector3 at = position + direction * (static_cast<float>(amount) * scatterPerPiece);
        engine::SceneObject& piece = engine::Instantiate(*meatTemplate, at, engine::Quaternion::identity);
        Meat* meat = piece.GetComponent<Meat>();
        if (!meat) meat = &piece.AddComponent<Meat>();
        meat->ThrowSomewhere();
    }
}

void MeatController::Restart() {
    // Every active object tagged "Meat", wherever it hangs; the inactive template is not in play.
    std::vector<engine::SceneObject*> pieces;
    std::vector<engine::Transform*> open(engine::World::current().roots().begin(), engine::World::current().roots().end());
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (!t->sceneObject().activeInHierarchy()) continue;
        if (t->sceneObject().CompareTag("Meat")) {
            pieces.push_back(&t->sceneObject());
            continue;
        }
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
    for (engine::SceneObject* piece : pieces) engine::Destroy(*piece);
}

}  // namespace Stage::Cell
