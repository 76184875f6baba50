#pragma once
// AdsController: the game's two full-screen ads over the platform's ads SDK: the rewarded video
// that revives the player after a defeat, and the interstitial shown when the editor is entered
// from the cell stage.
//
// An ad is prepared (asked of the SDK), waited for once per frame until the SDK has it loaded,
// then shown; all game sound is paused while an ad covers the screen. A rewarded request
// always ends in one report to its listener: OnFailedToLoad (no network, or the SDK could not
// load one) or OnReward, handed over at the end of the frame in which the SDK paid it; a video
// closed before its reward reports nothing. Interstitials are off once "adsRemoved" is stored;
// rewarded videos are offered to every player.
//
// The controller sits on the persistent application object, so it exists in every scene that
// asks for ads; the ad waits and the reward hand-over are its routines (real time: the game's
// pause does not hold them). Without a controller or an ads platform a rewarded request fails
// at once and an interstitial is dropped.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_platform.h"
#include "engine/core/behaviour.h"
#include "game/ads/i_interstitial_controller.h"
#include "game/ads/i_reward_video_controller.h"

class AdsController : public engine::Behaviour {
    ENGINE_COMPONENT(AdsController)
public:
    // An ad asked of the SDK: whether it has loaded, and how to show it.
    struct PreparedAd {
        std::function<bool()> isLoaded;
        std::function<void()> onLoad;
    };

    // The stored setting that switches interstitials off (1 once ads are removed).
    static constexpr const char* adsRemovedKey = "adsRemoved";

    // --- requests ---
    static void OnRevive(const std::shared_ptr<IRewardVideoController>& controller);
    static void OnSaveCreature();
    // None (and OnFailedToLoad at once) without network, a controller or a platform.
    static std::optional<PreparedAd> RewardVideo(const std::string& id, const std::shared_ptr<IRewardVideoController>& controller);
    // None when interstitials are removed, one is already prepared under `id`, or there is no
    // network (the controller, if any, hears OnFailedToLoad), controller or platform.
    static std::optional<PreparedAd> Interstital(const std::string& id, const std::shared_ptr<IInterstitialController>& controller);
    // Waits until the ad has loaded, then shows it. Nothing for none.
    static void Show(std::optional<PreparedAd> ad);

    // --- prepared ahead ---
    void PrepareToShow(const std::string& id, std::optional<PreparedAd> ad);
    void ShowPrepared(const std::string& id);

    // --- the switch ---
    static void RemoveAds();
    static void SetAdsRemoved();
    static bool NoInternetConnection();

    static inline AdsController* _this = nullptr;
    static inline bool adsRemoved = false;
    static inline std::string revive;        // the rewarded-video ad unit
    static inline std::string saveCreature;  // the interstitial ad unit
    std::map<std::string, PreparedAd> preparedAds;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine WaitAndShow(PreparedAd ad);
    engine::Routine DeliverReward(std::shared_ptr<IRewardVideoController> controller, std::any sender, std::any args);
    static void OnAdOpened();
    static void OnAdClosed();
    // Listens to the platform's video for one request, until it has loaded and closed or failed;
    // the flag tells that it failed.
    std::shared_ptr<bool> Subscribe(engine::RewardedVideo& video, const std::shared_ptr<IRewardVideoController>& controller);

    // Interstitials on the screen, kept until they close.
    std::vector<std::shared_ptr<engine::InterstitialAd>> showing_;
};
