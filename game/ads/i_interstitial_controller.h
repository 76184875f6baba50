#pragma once
// IInterstitialController: who asked for an interstitial ad hears when there is none to load.

class IInterstitialController {
public:
    virtual ~IInterstitialController() = default;
    virtual void OnFailedToLoad() = 0;
};
