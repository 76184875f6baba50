// The game's ads over the house-ads platform: rewarded requests always end in one report, the
// reward at the end of a frame, sound paused while an ad shows, interstitials off once
// "adsRemoved" is stored.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/ads/ads_module.h"
#include "engine/ads/house_ads.h"
#include "engine/net/network.h"
#include "engine/storage/stored_settings.h"
#include "game/ads/ads_controller.h"
#include "temp_folders.h"

namespace {

using Outcome = engine::HouseAds::Outcome;

// Counts each callback instead of storing a flag, so a test can tell a report that came twice from
// one that came once.
class Listener : public IRewardVideoController {
public:
    void OnFailedToLoad(std::any, std::any args) override {
        ++failed;
        // An empty std::any has the type void, so a failure reported without arguments is counted
        // but leaves this false.
        failedWithError = args.type() == typeid(engine::AdError);
    }
    void OnReward(std::any, std::any args) override {
        ++rewarded;
        // The switch is sampled inside the callback, because by the time the test can look, the
        // frame is over and the order of unpausing and rewarding is lost.
        pausedAtReward = engine::AudioListener::pause();
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // reward with unexpected arguments still counts and only leaves rewardType empty.
        if (const auto* reward = std::any_cast<engine::AdReward>(&args)) rewardType = reward->type;
    }
    int failed = 0, rewarded = 0;
    bool failedWithError = false, pausedAtReward = false;
    std::string rewardType;
};

// A headless game with sound, the house ads (test mode when an outcome is given, the real cards
// with short countdowns otherwise) and the ads controller on its object.
class AdsRig {
public:
    // The order matters: the audio module goes in before the audio objects are built, and the ads
    // module and the stored switch are ready before the AdsController component is added, since
    // its starting state depends on both.
    explicit AdsRig(std::optional<Outcome> outcome, bool adsRemoved = false) : engine(gametest::AudioConfig()) {
        engine.AddModule(std::make_unique<engine::AudioModule>());
        controller = &Scenes::AudioSetup::Build(engine::SceneObject::Create("App"));
        engine::HouseAds::Options options;
        options.testOutcome = outcome;
        options.closableAfter = 1;
        options.rewardedLength = 2;
        auto platform = std::make_unique<engine::HouseAds>(options);
        // The raw pointer is taken before the move below hands the platform to the module; it is
        // only good while the engine lives.
        house = platform.get();
        house->SetCards([] { return std::vector<engine::HouseAdCard::Content>{{"Tip", "A tip.", nullptr}}; });
        engine.AddModule(std::make_unique<engine::AdsModule>(std::move(platform)));
        if (adsRemoved) engine::StoredSettings::Shared().SetInt("adsRemoved", 1);
        engine::SceneObject::Create("Ads").AddComponent<AdsController>();
    }
    // The network override and the sound switches are static and outlive the engine, so a test
    // that goes offline or ends under an ad would otherwise change the tests after it.
    ~AdsRig() {
        engine::Network::SetReachableOverride(std::nullopt);
        engine::AudioListener::ResetSwitches();
    }

    // Adding a half rounds to the nearest frame: a quotient of 24.9999 gives 25 frames, where
    // plain truncation would give 24.
    void RunSeconds(float seconds) { engine.StepFrames(static_cast<int>(seconds / gametest::audioFrame + 0.5f)); }
    engine::AudioSource& music() const { return *controller->songSource; }
    // Presses the card's close button.
    void CloseCard() const {
        // A failed ASSERT returns from this helper only, which spares the null call below; the
        // calling test carries on.
        ASSERT_NE(house->showingCard(), nullptr);
        house->showingCard()->Close();
    }

    // Declared before the engine, so the folders are there before it starts and go away after it
    // is destroyed.
    TempFolders folders;
    engine::Engine engine;
    AudioController* controller = nullptr;
    engine::HouseAds* house = nullptr;
};

}  // namespace

TEST(AdsController, EveryReviveRequestEndsInItsOneReport) {
    // Each row gives the simulated outcome, the network state and the counts expected of the
    // listener. A video closed early expects zero for both: no reward, and no load failure either.
    struct Case {
        std::optional<Outcome> outcome;
        bool network;
        int failed, rewarded;
    };
    for (auto [outcome, network, failed, rewarded] : {Case{Outcome::Watched, true, 0, 1}, Case{Outcome::ClosedEarly, true, 0, 0},
                                                       Case{Outcome::FailedToLoad, true, 1, 0}, Case{Outcome::Watched, false, 1, 0}}) {
        AdsRig rig(outcome);
        // Set in every row, also to true, so the result does not depend on the connection of the
        // machine running the tests.
        engine::Network::SetReachableOverride(network);
        auto heard = std::make_shared<Listener>();
        AdsController::OnRevive(heard);
        // Checked before the Step, while even a watched video must not have paid yet; the Step
        // below then runs the frame whose end brings the reward.
        EXPECT_EQ(heard->rewarded, 0) << "the reward came before the end of the frame";
        if (!network) {
            EXPECT_EQ(heard->failed, 1) << "without network the failure comes before OnRevive returns";
        }
        rig.engine.Step();
        // Every row here has an outcome, so the dereference holds; the number only labels
        // failures.
        const int c = static_cast<int>(*outcome);
        EXPECT_EQ(heard->failed, failed) << c << network;
        EXPECT_EQ(heard->rewarded, rewarded) << c << network;
        // Only the FailedToLoad row gets here. The offline failure is left out because it is
        // reported before the SDK has anything to pass on.
        if (failed && network) {
            EXPECT_TRUE(heard->failedWithError) << "the SDK's arguments were not passed on";
        }
        if (rewarded) {
            EXPECT_EQ(heard->rewardType, "revive");
        }
        EXPECT_FALSE(engine::AudioListener::pause()) << c;
    }
}

// Both requests go through one controller. If the first listener were still attached during the
// second video, its count would end at 2.
TEST(AdsController, ALaterRevivePaysOnlyItsOwnListener) {
    AdsRig rig(Outcome::Watched);
    auto listener = std::make_shared<Listener>(), second = std::make_shared<Listener>();
    AdsController::OnRevive(listener);
    rig.engine.Step();
    AdsController::OnRevive(second);
    rig.engine.Step();
    EXPECT_EQ(listener->rewarded, 1);
    EXPECT_EQ(second->rewarded, 1);
}

TEST(AdsController, SoundIsPausedWhileTheVideoShowsAndTheRewardComesAfterItCloses) {
    AdsRig rig(std::nullopt);
    auto listener = std::make_shared<Listener>();
    AudioController* controller = rig.controller;
    engine::HouseAds* house = rig.house;
    // The song gives the test a clock to read: its position must stand still under the ad and go
    // on afterwards.
    controller->PlaySong(gametest::MakeSoundtrack(SceneName::CellStage, 1, 10), false);
    AdsController::OnRevive(listener);
    rig.RunSeconds(0.5f);  // loaded on the frame after the request, then shown
    ASSERT_NE(house->showingCard(), nullptr);
    EXPECT_TRUE(engine::AudioListener::pause());
    // The position at which the ad holds the song; the check under the ad and the remaining run at
    // the end both build on it.
    const float songTime = rig.music().time();

    // Outlasts the rewardedLength of 2 together with the part already shown, so closing the card
    // counts as a watched video.
    rig.RunSeconds(2);
    EXPECT_FLOAT_EQ(rig.music().time(), songTime) << "the music played on under the ad";
    rig.CloseCard();
    // Closing gives the sound back at once, while the reward waits for the end of the next frame.
    // That order is what keeps pausedAtReward false.
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(listener->rewarded, 0);
    rig.engine.Step();
    EXPECT_EQ(listener->rewarded, 1);
    EXPECT_FALSE(listener->pausedAtReward);

    // The ad's time is added to the song's: the shuffle's next song waits for the held part.
    rig.RunSeconds(10 - songTime - 0.5f);
    EXPECT_GT(rig.music().time(), 9.0f) << "the next-song routine cut the song short";
    EXPECT_TRUE(rig.music().isPlaying());
}

TEST(AdsController, WithAdsRemovedTheEditorShowsNoInterstitialButRevivingStillOffersTheVideo) {
    for (bool removed : {false, true}) {
        AdsRig rig(std::nullopt, removed);
        engine::Engine& engine = rig.engine;
        engine::HouseAds* house = rig.house;
        EXPECT_EQ(AdsController::adsRemoved, removed);
        // With ads removed the platform is still uninitialised here, so the revive request further
        // down has to work from that state.
        EXPECT_EQ(house->initialized(), !removed) << "the SDK is initialised only while ads are on";

        AdsController::OnSaveCreature();
        engine.StepFrames(3);
        EXPECT_EQ(house->showingCard() != nullptr, !removed) << removed;
        if (!removed) {
            EXPECT_TRUE(engine::AudioListener::pause());
            // Enough frames to pass the closableAfter of 1, so the close button acts.
            engine.StepFrames(70);
            house->showingCard()->Close();
            EXPECT_FALSE(engine::AudioListener::pause());
            engine.Step();
            EXPECT_EQ(house->showingCard(), nullptr);
        }

        auto heard = std::make_shared<Listener>();
        AdsController::OnRevive(heard);
        engine.StepFrames(3);
        EXPECT_NE(house->showingCard(), nullptr) << "no video with ads removed";
        // Longer than the wait for the interstitial, because this video must run its
        // rewardedLength of 2 to earn the reward.
        engine.StepFrames(130);
        house->showingCard()->Close();
        engine.Step();
        EXPECT_EQ(heard->rewarded, 1) << removed;
    }
}

TEST(AdsController, RemoveAdsStoresTheSwitchForGood) {
    AdsRig rig(Outcome::Watched);
    // The flag is static and may be left true by an earlier test; a new rig over fresh folders
    // must bring it back to false.
    EXPECT_FALSE(AdsController::adsRemoved);
    AdsController::RemoveAds();
    EXPECT_TRUE(AdsController::adsRemoved);
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("adsRemoved"), 1);
    // Interstital refuses by returning an empty ad, so the caller has nothing to prepare or show.
    EXPECT_FALSE(AdsController::Interstital(AdsController::saveCreature, nullptr));
}

TEST(AdsController, APreparedAdIsStoredOnceAndShownOnceAndBlocksASecondInterstitial) {
    AdsRig rig(std::nullopt);
    AdsController& ads = *AdsController::_this;
    // Interstital only makes the ad; PrepareToShow files it under its unit, and from then on the
    // unit counts as taken.
    ads.PrepareToShow("unit", AdsController::Interstital("unit", nullptr));
    ASSERT_EQ(ads.preparedAds.size(), 1u);
    EXPECT_FALSE(AdsController::Interstital("unit", nullptr)) << "a second ad for a prepared unit";
    // The second function fails the test if it is run, so a replaced entry would give itself away
    // at the ShowPrepared below.
    ads.PrepareToShow("unit", AdsController::PreparedAd{[] { return true; }, [] { FAIL() << "replaced the prepared ad"; }});

    ads.ShowPrepared("unit");
    // The entry is gone as soon as the ad is told to show, before any frame has put the card on
    // screen.
    EXPECT_TRUE(ads.preparedAds.empty());
    rig.engine.StepFrames(2);
    EXPECT_NE(rig.house->showingCard(), nullptr);
    ads.ShowPrepared("unit");  // forgotten: nothing
}

TEST(AdsController, WithoutNetworkAnInterstitialTellsItsControllerAndIsDropped) {
    struct Counting : IInterstitialController {
        void OnFailedToLoad() override { ++failed; }
        int failed = 0;
    };
    AdsRig rig(std::nullopt);
    engine::Network::SetReachableOverride(false);
    auto counting = std::make_shared<Counting>();
    EXPECT_FALSE(AdsController::Interstital("unit", counting));
    EXPECT_EQ(counting->failed, 1);
    // The same refusal by the game's own path. Three frames are enough for a card to appear when
    // online, so a missing one means the request was dropped and not just late.
    AdsController::OnSaveCreature();
    rig.engine.StepFrames(3);
    EXPECT_EQ(rig.house->showingCard(), nullptr);
}
