/*
 * Runs a scene that shows ads in an endless alternation and writes the last event on screen. Start
 * subscribes to the platform's rewarded video and asks for the first one, and Update shows an ad
 * as soon as it has loaded. The close events drive the rest: a closed video requests an
 * interstitial, and a closed interstitial requests the next video.
 */
#include "game/scenes/house_ad_test_scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/ads/ads_platform.h"
#include "engine/ads/house_ads.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/house_ad_cards.h"
#include "game/ui/templates/ui_look.h"

namespace Scenes::HouseAdTest {

namespace {

// Shows the rewarded video and an interstitial in turn, each once the last has closed.
class AdCycle : public engine::Behaviour {
    ENGINE_COMPONENT(AdCycle)
public:
    engine::Ref<engine::Text> status;

protected:
    void Start() override {
        engine::AdsPlatform* platform = engine::AdsPlatform::current();
        // Without a platform nothing is subscribed or requested; Update makes the same check on
        // every frame.
        if (!platform) {
            status->text = "No ads platform";
            return;
        }
        // The cards are set only when the platform is the house one; any other platform runs the
        // same cycle with its own ads.
        if (auto* house = dynamic_cast<engine::HouseAds*>(platform)) house->SetCards(HouseAdCards::Tips);
        engine::RewardedVideo& video = platform->rewardedVideo();
        listeners_[0] = video.OnAdRewarded.AddListener([this](const engine::AdReward&) { rewarded_ = true; });
        // The reward only sets a flag, and the text is chosen on closing, so a reward has to
        // arrive before the close to be counted.
        listeners_[1] = video.OnAdClosed.AddListener([this] { Closed(rewarded_ ? "The video paid its reward" : "The video was closed early"); });
        listeners_[2] = video.OnAdFailedToLoad.AddListener([this](const engine::AdError& error) { status->text = "No video: " + error.message; });
        ShowVideo();
    }
    // The platform's video outlives the scene: it must not call a destroyed cycle.
    void OnDestroy() override {
        engine::AdsPlatform* platform = engine::AdsPlatform::current();
        // Zero in the first slot means that Start did not subscribe, so there is nothing to
        // remove.
        if (!platform || listeners_[0] == 0) return;
        engine::RewardedVideo& video = platform->rewardedVideo();
        video.OnAdRewarded.RemoveListener(listeners_[0]);
        video.OnAdClosed.RemoveListener(listeners_[1]);
        video.OnAdFailedToLoad.RemoveListener(listeners_[2]);
    }
    void Update() override {
        engine::AdsPlatform* platform = engine::AdsPlatform::current();
        if (!platform) return;
        if (wantVideo_ && platform->rewardedVideo().IsLoaded()) {
            // Cleared before Show, so that one request leads to one showing even though Update
            // keeps running.
            wantVideo_ = false;
            platform->rewardedVideo().Show();
        }
        if (interstitial_ && interstitial_->IsLoaded() && !interstitialShown_) {
            interstitialShown_ = true;
            interstitial_->Show();
        }
    }

private:
    void ShowVideo() {
        // The flag from the previous round must be cleared, or a video closed early would be
        // reported as paid.
        rewarded_ = false;
        wantVideo_ = true;
        engine::AdsPlatform::current()->rewardedVideo().LoadAd({}, "house-revive");
    }
    void Closed(const std::string& how) {
        status->text = how;
        // A new interstitial is made for each round, so its shown flag is reset with it and its
        // listener is added anew.
        interstitial_ = engine::AdsPlatform::current()->NewInterstitial("house-save-creature");
        interstitialShown_ = false;
        interstitial_->OnAdClosed.AddListener([this] {
            status->text = "The interstitial closed";
            ShowVideo();
        });
        interstitial_->LoadAd({});
    }

    bool wantVideo_ = false, rewarded_ = false, interstitialShown_ = false;
    std::array<int, 3> listeners_{};
    std::shared_ptr<engine::InterstitialAd> interstitial_;
};

}  // namespace

void Build() {
    using namespace engine;
    Canvas& canvas = DefaultControls::CreateCanvas("Canvas");
    Image& sea = DefaultControls::CreateImage(canvas.transform(), "Sea", UiTemplates::look().panel);
    sea.rectTransform().StretchToParent();
    Text& status = DefaultControls::CreateText(canvas.transform(), "", 40, {1400, 80});
    status.sceneObject().name = "Status";
    status.alignment = TextAnchor::MiddleCenter;
    status.rectTransform().SetAnchoredPosition({0, -470});
    // The label has to be handed over before Start runs, as Start may already write to it.
    canvas.sceneObject().AddComponent<AdCycle>().status = &status;
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::HouseAdTest
