/*
 * Starts a sea current near the player at a fixed interval. Run loops over BeginSeaCurrent, which
 * takes a current from the front of the queue or copies the template, then hands it the position
 * where its life begins. When that life ends, the current calls OnEndSeaCurrent and becomes
 * available again.
 */
#include "game/stage/cell/environment/sea_currents_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/environment/sea_current.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/stock.h"

namespace Stage::Cell {

void SeaCurrentsController::Begin(Controller& controller_) {
    controller = &controller_;
    seaCurrentTemplate = controller->stock->seaCurrent;
    StartRoutine("SeaCurrents", Run());
}

void SeaCurrentsController::OnEndSeaCurrent(SeaCurrent& current) { queue.emplace_back(&current); }

engine::Routine SeaCurrentsController::Run() {
    const engine::EndOfFrame endOfFrame;
    // BeginSeaCurrent reads the stage controller's player, so the player must be set by the end of
    // the frame in which Begin ran.
    co_await endOfFrame;
    const engine::WaitSeconds wait{breakBetweenSeaCurrents};
    while (true) {
        BeginSeaCurrent();
        co_await wait;
    }
}

void SeaCurrentsController::BeginSeaCurrent() {
    SeaCurrent* current = nullptr;
    // A current destroyed with its scene object since it was queued is passed over.
    while (!current && !queue.empty()) {
        current = queue.front().get();
        queue.pop_front();
    }
    // The first pass finds the queue empty and makes a copy; a later pass gets here only if no
    // finished current is waiting.
    if (!current) {
        current = engine::Instantiate(*seaCurrentTemplate).GetComponent<SeaCurrent>();
        // Set once per copy and kept through reuse; without it, Fading could not hand the current
        // back.
        current->seaCurrentsController = this;
    }
    const engine::Vector3 position =
        controller->player->transform().position() + RandomUtils::NormalizedVector3() * distanceFromPlayer;
    latest = current;
    current->Begin(*controller, position);
}

void SeaCurrentsController::OnCopied(const engine::CloneMap& clones) { controller = clones.Remap(controller); }

}  // namespace Stage::Cell
