#pragma once
// SeaCurrentsController: places a sea current close to the player every 15 s, from the end of
// the frame in which it was begun until the stage ends. Finished currents wait in a queue and
// are reused, so one copy of the template serves every current.

#include <deque>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace Stage::Cell {

class Controller;
class SeaCurrent;

class SeaCurrentsController : public engine::Behaviour {
    ENGINE_COMPONENT(SeaCurrentsController)
public:
    static constexpr float breakBetweenSeaCurrents = 15;
    static constexpr float distanceFromPlayer = 4;

    // Keeps the stage controller and the stock's current, and starts placing currents.
    void Begin(Controller& controller_);
    // A finished current joins the back of the queue.
    void OnEndSeaCurrent(SeaCurrent& current);

    Controller* controller = nullptr;
    engine::Ref<engine::SceneObject> seaCurrentTemplate;
    std::deque<engine::Ref<SeaCurrent>> queue;
    // The current begun last (one lives at a time: its life is shorter than the break).
    engine::Ref<SeaCurrent> latest;

protected:
    void OnCopied(const engine::CloneMap& clones) override;

private:
    engine::Routine Run();
    void BeginSeaCurrent();
};

}  // namespace Stage::Cell
