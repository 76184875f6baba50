#pragma once
// AdsPlatform: the ads SDK the game talks to: initialise once, then the one rewarded-video
// object and interstitial ads made per unit. The platform in use is AdsPlatform::current(),
// set by the AdsModule that owns it; none when the engine has no ads.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_video.h"

namespace engine {

class AdsPlatform {
public:
    virtual ~AdsPlatform() = default;

    // Prepares the platform; `onComplete` (if any) runs when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool initialized() const = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
    virtual std::unique_ptr<InterstitialAd> NewInterstitial(const std::string& unitId) = 0;

    static AdsPlatform* current() { return current_; }

private:
    friend class AdsModule;
    static inline AdsPlatform* current_ = nullptr;
};

}  // namespace engine
