#pragma once
// DefeatWindow: opened when the player's creature dies. The player either takes the checkpoint
// (the level again from progress 0) or watches a rewarded video to come back with the level's
// progress kept. While the video loads, the loading window sits on top; when no video can be
// had, it closes again and the defeat window stays.

#include <any>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ads/i_reward_video_controller.h"
#include "game/stage/cell/window.h"

namespace Stage::Cell {

class DefeatWindow : public Stage::Cell::Window {
    ENGINE_COMPONENT(DefeatWindow)
public:
    // The revive request of one press: it opens the loading window when made, and hears how
    // the video ended.
    class RewardVideController : public IRewardVideoController {
    public:
        explicit RewardVideController(DefeatWindow& window);
        // Closes the loading window; the defeat window stays open.
        void OnFailedToLoad(std::any sender, std::any args) override;
        // Closes every window above the first one and restarts the stage, progress kept.
        void OnReward(std::any sender, std::any args) override;

        const engine::Ref<DefeatWindow> window;
    };

    // Bound to the window's buttons.
    void Revive();
    void LoadCheckpoint();

    // The window shown while a video loads.
    engine::Ref<engine::SceneObject> loadingWindow;
};

}  // namespace Stage::Cell
