#include "game/ads/ads_controller.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/storage/stored_settings.h"
#include "game/ads/ad_units.h"
#include "game/app/device.h"

namespace {

engine::AdsPlatform* Platform() { return AdsController::_this ? engine::AdsPlatform::current() : nullptr; }

}  // namespace

// --- life ---

void AdsController::Awake() {
    revive = AdUnits::Revive();
    saveCreature = AdUnits::SaveCreature();
    SetAdsRemoved();
    _this = this;
    if (!adsRemoved)
        if (engine::AdsPlatform* platform = engine::AdsPlatform::current()) platform->Initialize(nullptr);
}

void AdsController::OnDestroy() {
    if (_this == this) _this = nullptr;
    // An ad still on the screen goes with the controller; the game's sound comes back.
    for (const auto& ad : showing_) ad->Destroy();
    if (!showing_.empty()) OnAdClosed();
    showing_.clear();
}

// --- requests ---

void AdsController::OnRevive(const std::shared_ptr<IRewardVideoController>& controller) { Show(RewardVideo(revive, controller)); }

void AdsController::OnSaveCreature() { Show(Interstital(saveCreature, nullptr)); }

std::optional<AdsController::PreparedAd> AdsController::RewardVideo(const std::string& id,
                                                                    const std::shared_ptr<IRewardVideoController>& controller) {
    engine::AdsPlatform* platform = Platform();
    if (NoInternetConnection() || !platform) {
        controller->OnFailedToLoad({}, {});
        return std::nullopt;
    }
    engine::RewardedVideo& video = platform->rewardedVideo();
    const std::shared_ptr<bool> failed = _this->Subscribe(video, controller);
    video.LoadAd(engine::AdRequest{}, id);
    // A failed request stops waiting: it reads as loaded and shows nothing.
    return PreparedAd{[&video, failed] { return *failed || video.IsLoaded(); },
                      [&video, failed] {
                          if (!*failed) video.Show();
                      }};
}

std::shared_ptr<bool> AdsController::Subscribe(engine::RewardedVideo& video, const std::shared_ptr<IRewardVideoController>& controller) {
    // The video is one object for every request: each request listens only until its video
    // has closed or failed, so a later request's reward never reaches an earlier listener.
    struct Listening {
        int opening = 0, closed = 0, rewarded = 0, failed = 0;
    };
    auto failed = std::make_shared<bool>(false);
    auto listening = std::make_shared<Listening>();
    const auto stop = [&video, listening] {
        video.OnAdOpening.RemoveListener(listening->opening);
        video.OnAdClosed.RemoveListener(listening->closed);
        video.OnAdRewarded.RemoveListener(listening->rewarded);
        video.OnAdFailedToLoad.RemoveListener(listening->failed);
    };
    listening->opening = video.OnAdOpening.AddListener([] { OnAdOpened(); });
    listening->closed = video.OnAdClosed.AddListener([stop] {
        OnAdClosed();
        stop();
    });
    listening->rewarded = video.OnAdRewarded.AddListener([&video, controller](const engine::AdReward& reward) {
        // The SDK may pay outside the game's frame: the listener hears it at the end of one.
        if (_this) _this->StartRoutine(_this->DeliverReward(controller, &video, reward));
    });
    listening->failed = video.OnAdFailedToLoad.AddListener([&video, controller, stop, failed](const engine::AdError& error) {
        stop();
        *failed = true;
        controller->OnFailedToLoad(&video, error);
    });
    return failed;
}

engine::Routine AdsController::DeliverReward(std::shared_ptr<IRewardVideoController> controller, std::any sender, std::any args) {
    co_await engine::EndOfFrame{};
    controller->OnReward(std::move(sender), std::move(args));
}

std::optional<AdsController::PreparedAd> AdsController::Interstital(const std::string& id,
                                                                    const std::shared_ptr<IInterstitialController>& controller) {
    if (adsRemoved || (_this && _this->preparedAds.contains(id))) return std::nullopt;
    engine::AdsPlatform* platform = Platform();
    if (NoInternetConnection() || !platform) {
        if (controller) controller->OnFailedToLoad();
        return std::nullopt;
    }
    std::shared_ptr<engine::InterstitialAd> ad = platform->NewInterstitial(id);
    engine::InterstitialAd* raw = ad.get();
    ad->OnAdOpening.AddListener([] { OnAdOpened(); });
    ad->OnAdClosed.AddListener([raw] {
        OnAdClosed();
        // Each interstitial is shown once: it goes when it closes.
        if (!_this) return;
        auto& showing = _this->showing_;
        auto it = std::find_if(showing.begin(), showing.end(), [raw](const auto& s) { return s.get() == raw; });
        if (it == showing.end()) return;
        std::shared_ptr<engine::InterstitialAd> closing = std::move(*it);
        showing.erase(it);
        closing->Destroy();
    });
    ad->LoadAd(engine::AdRequest{});
    return PreparedAd{[ad] { return ad->IsLoaded(); },
                      [ad] {
                          if (_this) _this->showing_.push_back(ad);
                          ad->Show();
                      }};
}

void AdsController::Show(std::optional<PreparedAd> ad) {
    if (!ad || !_this) return;
    _this->StartRoutine(_this->WaitAndShow(std::move(*ad)));
}

engine::Routine AdsController::WaitAndShow(PreparedAd ad) {
    // An ad that never loads keeps waiting; nothing else depends on it. The wait is a named
    // object: GCC 12 destroys a temporary awaiter that holds a std::function twice.
    engine::WaitUntil loaded{ad.isLoaded};
    co_await loaded;
    ad.onLoad();
}

// --- prepared ahead ---

void AdsController::PrepareToShow(const std::string& id, std::optional<PreparedAd> ad) {
    if (!ad || preparedAds.contains(id)) return;
    preparedAds.emplace(id, std::move(*ad));
}

void AdsController::ShowPrepared(const std::string& id) {
    auto found = preparedAds.find(id);
    if (found == preparedAds.end()) return;
    PreparedAd ad = std::move(found->second);
    preparedAds.erase(found);
    Show(std::move(ad));
}

// --- sound while an ad shows ---

void AdsController::OnAdOpened() { engine::AudioListener::SetPause(true); }

void AdsController::OnAdClosed() { engine::AudioListener::SetPause(false); }

// --- the switch ---

void AdsController::RemoveAds() {
    engine::StoredSettings::Shared().SetInt(adsRemovedKey, 1);
    SetAdsRemoved();
}

void AdsController::SetAdsRemoved() { adsRemoved = engine::StoredSettings::Shared().GetInt(adsRemovedKey).value_or(0) != 0; }

bool AdsController::NoInternetConnection() { return !Device::InternetConnection(); }
