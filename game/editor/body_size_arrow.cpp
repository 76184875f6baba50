/*
 * Turns an arrow drag into body length changes. Begin stores the drag, and Resize compares its
 * step count with the one last applied. ChangeBodySize then runs the add or remove action and
 * refreshes the bones; End drops the drag, after which Resize does nothing.
 */
#include "game/editor/body_size_arrow.h"

#include <cmath>

#include "game/creature/body_builder.h"
#include "game/creature/creature_builder.h"
#include "game/creature/global_creature_data.h"
#include "game/editor/building_body.h"
#include "game/editor/controller.h"

namespace CreatureEditor {

namespace {
// Viewport lengths are tripled, then every 0.2 of the result is one step.
constexpr float dragScale = 3;
constexpr float stepsPerUnit = 5;
// The longest body: nine bones.
constexpr int longestBodyId = GlobalCreatureData::maxBodyId - 1;
}  // namespace

int BodySizeArrow::Amount(engine::Vector2 direction, engine::Vector2 difference) {
    // Direction (1, 0) and difference (0.25, 0.1) give v = (0.75, 0), so 0.75 * 5 = 3.75 truncates
    // to 3; with -0.25 the result is -3.
    const engine::Vector2 v{direction.x * dragScale * difference.x, direction.y * dragScale * difference.y};
    const float sign = v.x + v.y >= 0 ? 1.0f : -1.0f;
    return static_cast<int>(std::trunc(v.magnitude() * sign * stepsPerUnit));
}

void BodySizeArrow::Begin(Data newData) { data = std::move(newData); }

void BodySizeArrow::Resize() {
    if (!data || !data->pad) return;
    const int amount = Amount(data->direction, data->pad->Difference());
    if (amount == data->lastAmount) return;
    // The limit is tested with the whole jump, but the action runs once: going from step 1 to 4
    // tests bodyId + 3, changes one pair and records 4.
    const int diff = amount - data->lastAmount;
    if (diff > 0) {
        if (data->bodyId + diff > longestBodyId) return;
        ChangeBodySize(data->add, amount);
    } else {
        if (data->bodyId + diff < GlobalCreatureData::minBodyId) return;
        ChangeBodySize(data->remove, amount);
    }
}

void BodySizeArrow::ChangeBodySize(const Action& action, int amount) {
    if (!data || !data->controller || !data->controller->creatureBuilder) return;
    data->bodyId = data->controller->creatureBuilder->bodyBuilder->ChangeBodySize(action);
    if (data->buildingBody) data->buildingBody->UpdateBones();
    data->lastAmount = amount;
}

void BodySizeArrow::End() { data.reset(); }

}  // namespace CreatureEditor
