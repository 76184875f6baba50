#include "game/ads/ads_controller.h"

void AdsController::OnRevive(const std::shared_ptr<IRewardVideoController>& controller) {
    // No video can be loaded yet.
    controller->OnFailedToLoad({}, {});
}
