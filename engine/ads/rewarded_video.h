#pragma once
// RewardedVideo: the ads platform's one rewarded-video object. Load an ad for a unit, wait for
// OnAdLoaded (or IsLoaded), Show it: OnAdOpening when it covers the screen, OnAdRewarded only
// when the player has watched it to the end, OnAdClosed when it is gone. A shown video is used
// up; the next one must be loaded again.
//
// Events are raised on the main thread, inside the frame; listeners added during an event
// hear from the next one on.

#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ui/event.h"

namespace engine {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; nothing when none is loaded.
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<const AdReward&> OnAdRewarded;
};

}  // namespace engine
