#pragma once
// InterstitialAd: one full-screen ad for one unit, made by the ads platform, loaded, shown once
// and then destroyed. OnAdOpening when it covers the screen, OnAdClosed when it is gone.

#include "engine/ads/ad_types.h"
#include "engine/ui/event.h"

namespace engine {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad; nothing when it is not loaded.
    virtual void Show() = 0;
    // Takes it off the screen if it shows, silently, and lets go of what it holds.
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
};

}  // namespace engine
