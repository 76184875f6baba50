// House ads: the test mode's immediate answers, and the card: loaded on the next frame, above
// everything, closable after its countdown on real time, paying only when watched to the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ads_module.h"
#include "engine/ads/house_ads.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Writes every event of an ad into one journal.
template <class Ad>
void Listen(Ad& ad, std::vector<std::string>& heard) {
    // The listeners hold the journal by reference, so it must still exist whenever the ad raises
    // an event.
    ad.OnAdLoaded.AddListener([&] { heard.push_back("loaded"); });
    ad.OnAdFailedToLoad.AddListener([&](const AdError&) { heard.push_back("failed"); });
    ad.OnAdOpening.AddListener([&] { heard.push_back("opening"); });
    ad.OnAdClosed.AddListener([&] { heard.push_back("closed"); });
    // Interstitials have no reward event; the check at compile time lets one template serve both
    // kinds of ad.
    if constexpr (requires { ad.OnAdRewarded; })
        ad.OnAdRewarded.AddListener([&](const AdReward& reward) { heard.push_back("reward " + reward.type); });
}

using Journal = std::vector<std::string>;

// Handed to SetCards as a function, not as a list, so the ads call it to get their cards.
std::vector<HouseAdCard::Content> OneTip() { return {{"Tip", "Spikes hurt whoever bites them.", nullptr}}; }

}  // namespace

TEST(AdsHouseAdsTestMode, AnswersAtOnceWithTheChosenOutcome) {
    struct Case {
        HouseAds::Outcome outcome;
        Journal video, interstitial;
    };
    using O = HouseAds::Outcome;
    // The two kinds differ only when watched to the end, where the video alone pays. An ad that
    // fails or never loads must stay silent when shown.
    const std::vector<Case> cases{
        {O::Watched, {"loaded", "opening", "reward revive", "closed"}, {"loaded", "opening", "closed"}},
        {O::ClosedEarly, {"loaded", "opening", "closed"}, {"loaded", "opening", "closed"}},
        {O::FailedToLoad, {"failed"}, {"failed"}},
        {O::NeverLoads, {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh engine and fresh ads for each outcome, so no loaded ad carries over.
        Engine engine;
        HouseAds ads(HouseAds::Options{c.outcome});
        ads.SetCards(OneTip);
        Journal video, interstitial;
        Listen(ads.rewardedVideo(), video);
        std::unique_ptr<InterstitialAd> ad = ads.NewInterstitial("unit");
        Listen(*ad, interstitial);

        // No frame is stepped from here to the checks: in test mode every event is raised within
        // the calls themselves.
        ads.rewardedVideo().LoadAd({}, "unit");
        ad->LoadAd({});
        ads.rewardedVideo().Show();
        ad->Show();
        EXPECT_EQ(video, c.video) << static_cast<int>(c.outcome);
        EXPECT_EQ(interstitial, c.interstitial) << static_cast<int>(c.outcome);
        EXPECT_FALSE(ads.rewardedVideo().IsLoaded()) << "a shown video is used up";
        // The test mode reports an ad as shown without ever putting up a card.
        EXPECT_EQ(ads.showingCard(), nullptr);
    }
}

TEST(AdsHouseAdsTestMode, TheModulePublishesItsPlatformWhileItLives) {
    Engine engine;
    {
        AdsModule module(std::make_unique<HouseAds>());
        // The module publishes the platform it was given; leaving the scope destroys the module,
        // which must clear the pointer again.
        EXPECT_EQ(AdsPlatform::current(), &module.platform());
    }
    EXPECT_EQ(AdsPlatform::current(), nullptr);
}

// Leaves the outcome option alone, which gives real cards instead of test answers. The times are
// short and distinct: closable after 1 second, paid after 2, so a test can stop between the two.
class AdsHouseCardTest : public enginetest::UiTest {
protected:
    AdsHouseCardTest() {
        HouseAds::Options options;
        options.closableAfter = 1;
        options.rewardedLength = 2;
        ads = std::make_unique<HouseAds>(options);
        ads->SetCards(OneTip);
        Listen(ads->rewardedVideo(), heard);
    }
    // Steps 60 frames for each second. Adding a half rounds to the nearest frame, so 2.1 seconds
    // gives 126 even if the float product falls just short of it.
    void Seconds(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Loads the video and shows it once it has loaded.
    void ShowVideo() {
        ads->rewardedVideo().LoadAd({}, "revive");
        EXPECT_FALSE(ads->rewardedVideo().IsLoaded()) << "a house ad loads on the next frame";
        // This frame completes the load. The fatal checks after it leave only this helper, not the
        // test that called it.
        engine.Step();
        ASSERT_TRUE(ads->rewardedVideo().IsLoaded());
        ads->rewardedVideo().Show();
        ASSERT_NE(ads->showingCard(), nullptr);
    }
    // Where the card's close button lies; it has to follow any change to the card's layout.
    const Vector2 closeAt = At(400, -290);

    std::unique_ptr<HouseAds> ads;
    Journal heard;
};

TEST_F(AdsHouseCardTest, ClosedBeforeTheEndTheVideoPaysNothing) {
    ShowVideo();
    // No time has passed yet, so this click must be ignored.
    Click(closeAt);
    EXPECT_NE(ads->showingCard(), nullptr) << "closed before its countdown";

    Time::timeScale = 0;  // the card counts real time
    // Past the 1 second after which the card can be closed, but short of the 2 that earn the
    // reward. With the time scale at zero, a card counting scaled time would still refuse the
    // click.
    Seconds(1.2f);
    EXPECT_NE(ads->showingCard()->countdown->text.find("Reward in"), std::string::npos);
    Click(closeAt);
    engine.Step();
    // The time scale is shared by the whole program, so it is put back before later tests run.
    Time::timeScale = 1;
    EXPECT_EQ(ads->showingCard(), nullptr);
    EXPECT_EQ(heard, (Journal{"loaded", "opening", "closed"}));
}

TEST_F(AdsHouseCardTest, WatchedToTheEndTheVideoPaysThenCloses) {
    ShowVideo();
    Seconds(2.1f);
    EXPECT_EQ(ads->showingCard()->countdown->text, "Reward earned");
    // The closing is reported during the click, as the journal is read without another frame. The
    // reward must stand before it.
    Click(closeAt);
    EXPECT_EQ(heard, (Journal{"loaded", "opening", "reward revive", "closed"}));

    // The next video is another load and another card.
    heard.clear();
    ShowVideo();
    EXPECT_EQ(heard, (Journal{"loaded", "opening"}));
}

TEST_F(AdsHouseCardTest, TheCardOutlivesASceneLoadAndTakesEveryPointer) {
    engine.scenes().Register(0, "next", [] {});
    ShowVideo();
    engine.scenes().Load(0);
    // The frame in which the requested scene load takes effect.
    engine.Step();
    ASSERT_NE(ads->showingCard(), nullptr) << "a scene load took the card away";

    // The new scene's button, beside the card's panel, under its shade.
    int clicksBelow = 0;
    // Created after the load, so the button belongs to the new scene.
    Button& below = DefaultControls::CreateButton(DefaultControls::CreateCanvas().transform(), "Below");
    below.GetComponent<RectTransform>()->SetAnchoredPosition({-700, 300});
    below.onClick.AddListener([&] { ++clicksBelow; });
    // Runs past the 1 second countdown, so the later click on the close button counts. The click
    // on the button below must do nothing even then.
    Seconds(1.5f);
    Click(At(-700, 300));
    EXPECT_EQ(clicksBelow, 0);
    Click(closeAt);
    EXPECT_EQ(heard.back(), "closed");
    // Lets the closed card leave the screen; the same click as before must now reach the button.
    engine.Step();
    Click(At(-700, 300));
    EXPECT_EQ(clicksBelow, 1) << "the card left its shade behind";
}

TEST_F(AdsHouseCardTest, WithoutCardsALoadFailsAndADestroyedInterstitialLeavesTheScreen) {
    // An empty function means no cards to show. The load then reports its failure and never
    // becomes ready.
    ads->SetCards({});
    ads->rewardedVideo().LoadAd({}, "revive");
    engine.Step();
    EXPECT_EQ(heard, (Journal{"failed"}));

    ads->SetCards(OneTip);
    Journal interstitial;
    std::unique_ptr<InterstitialAd> ad = ads->NewInterstitial("saveCreature");
    Listen(*ad, interstitial);
    ad->LoadAd({});
    engine.Step();
    ad->Show();
    ASSERT_NE(ads->showingCard(), nullptr);
    EXPECT_FALSE(ads->showingCard()->countdown->text.empty()) << "no countdown shown";
    // Destroys the ad while its card is up. The card has to go by the next frame, and no "closed"
    // may reach the journal.
    ad.reset();
    engine.Step();
    EXPECT_EQ(ads->showingCard(), nullptr);
    EXPECT_EQ(interstitial, (Journal{"loaded", "opening"})) << "a destroyed ad reported";
}
