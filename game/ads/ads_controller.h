#pragma once
// AdsController: the game's rewarded video and interstitial ads.
//
// This is the ads' place; the ad SDK, the house ad and the interstitial are not built yet.
// Until they are, a revive request answers at once that no video could be loaded, which is the
// same path a player without network takes.

#include <memory>

#include "game/ads/i_reward_video_controller.h"

class AdsController {
public:
    // A rewarded video to revive after a defeat; the controller hears how it ended.
    static void OnRevive(const std::shared_ptr<IRewardVideoController>& controller);
};
