/*
 * Serves the game's own cards as a rewarded video and interstitials. Both ad classes are thin
 * shells around a Slot, which goes from loading to loaded to shown and reports each step through
 * callbacks that ReportsTo ties to the ad's events. Slots refer back to the HouseAds that made
 * them for options and cards, so it must outlive their use.
 */
#include "engine/ads/house_ads.h"

#include <utility>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {

// Loads a card on the next frame (at once in test mode) and shows it; reports through the
// callbacks its owner (the video or an interstitial) turns into events.
class HouseAds::Slot {
public:
    // rewarded stays empty for an interstitial and must not be called there: a watchedAfter of 0
    // keeps watched() false, and test mode checks rewarded_ first.
    struct Reports {
        std::function<void()> loaded, opening, closed, rewarded;
        std::function<void(const AdError&)> failed;
    };

    Slot(HouseAds& ads, bool rewarded, Reports reports) : ads_(ads), rewarded_(rewarded), reports_(std::move(reports)) {}
    Slot(const Slot&) = delete;
    ~Slot() { Dismiss(); }

    // Ignored while a load is pending or an ad is ready. While a card is on the screen loaded_ is
    // already false, so the next ad can be loaded then.
    void Load() {
        if (loaded_ || loading_) return;
        if (const auto outcome = ads_.options_.testOutcome) {
            if (*outcome == Outcome::FailedToLoad) Fail();
            else if (*outcome != Outcome::NeverLoads) Loaded();
            return;
        }
        loading_ = true;
        routines_.Start(LoadNextFrame());
    }
    bool IsLoaded() const { return loaded_; }

    void Show() {
        if (!loaded_ || card_) return;
        loaded_ = false;
        if (const auto outcome = ads_.options_.testOutcome) {
            // The listeners may destroy the ad that holds this slot: nothing here is touched
            // after the last report.
            const Reports reports = reports_;
            reports.opening();
            if (rewarded_ && *outcome == Outcome::Watched) reports.rewarded();
            reports.closed();
            return;
        }
        HouseAdCard::Timing timing;
        timing.closableAfter = ads_.options_.closableAfter;
        timing.watchedAfter = rewarded_ ? ads_.options_.rewardedLength : 0;
        card_ = &HouseAdCard::Show(content_, timing, [this](bool watched) { Closed(watched); });
        ads_.showing_ = card_;
        // Reported after card_ and showing_ are set, so a listener already finds the card through
        // showingCard().
        reports_.opening();
    }

    void Dismiss() {
        // Stops a pending load from resuming in a slot that is going away. No event is sent for
        // the card either, and a slot that lives on can load again.
        routines_.StopAll();
        loading_ = loaded_ = false;
        if (card_) card_->Dismiss();
        card_ = nullptr;
    }

private:
    Routine LoadNextFrame() {
        co_await NextFrame{};
        // Cleared before the outcome is reported, so a listener that hears of a failure can ask
        // for another load at once.
        loading_ = false;
        Loaded();
    }
    void Loaded() {
        std::optional<HouseAdCard::Content> content = ads_.NextCard();
        if (!content) return Fail();
        content_ = std::move(*content);
        loaded_ = true;
        reports_.loaded();
    }
    void Fail() { reports_.failed(AdError{"no house ad to show"}); }
    void Closed(bool watched) {
        // Cleared first, so a listener can show the next loaded ad from within a report. The
        // reward is reported before the closing.
        card_ = nullptr;
        const Reports reports = reports_;
        if (watched) reports.rewarded();
        reports.closed();
    }

    HouseAds& ads_;
    const bool rewarded_;
    Reports reports_;
    RoutineOwner routines_;
    HouseAdCard::Content content_;
    Ref<HouseAdCard> card_;
    bool loading_ = false, loaded_ = false;
};

namespace {

template <class Ad>
HouseAds::Slot::Reports ReportsTo(Ad& ad) {
    HouseAds::Slot::Reports reports;
    reports.loaded = [&ad] { ad.OnAdLoaded.Invoke(); };
    reports.failed = [&ad](const AdError& error) { ad.OnAdFailedToLoad.Invoke(error); };
    reports.opening = [&ad] { ad.OnAdOpening.Invoke(); };
    reports.closed = [&ad] { ad.OnAdClosed.Invoke(); };
    return reports;
}

class HouseVideo : public RewardedVideo {
public:
    explicit HouseVideo(HouseAds& ads) : slot_(ads, true, Reports()) {}
    void LoadAd(const AdRequest&, const std::string&) override { slot_.Load(); }
    bool IsLoaded() const override { return slot_.IsLoaded(); }
    void Show() override { slot_.Show(); }

private:
    HouseAds::Slot::Reports Reports() {
        HouseAds::Slot::Reports reports = ReportsTo(*this);
        reports.rewarded = [this] { OnAdRewarded.Invoke(HouseAds::reward); };
        return reports;
    }
    HouseAds::Slot slot_;
};

class HouseInterstitial : public InterstitialAd {
public:
    // ReportsTo runs before slot_ exists, which works because it only captures a reference to the
    // ad; the events belong to the base, already built by then.
    explicit HouseInterstitial(HouseAds& ads) : slot_(ads, false, ReportsTo(*this)) {}
    void LoadAd(const AdRequest&) override { slot_.Load(); }
    bool IsLoaded() const override { return slot_.IsLoaded(); }
    void Show() override { slot_.Show(); }
    void Destroy() override { slot_.Dismiss(); }

private:
    HouseAds::Slot slot_;
};

}  // namespace

HouseAds::HouseAds() : HouseAds(Options{}) {}

HouseAds::HouseAds(Options options) : options_(options) {}

HouseAds::~HouseAds() = default;

void HouseAds::Initialize(std::function<void()> onComplete) {
    // Set first, so the callback, which runs before Initialize returns, already sees initialized()
    // as true.
    initialized_ = true;
    if (onComplete) onComplete();
}

RewardedVideo& HouseAds::rewardedVideo() {
    if (!video_) video_ = std::make_unique<HouseVideo>(*this);
    return *video_;
}

std::unique_ptr<InterstitialAd> HouseAds::NewInterstitial(const std::string&) { return std::make_unique<HouseInterstitial>(*this); }

HouseAdCard* HouseAds::showingCard() const { return showing_.get(); }

std::optional<HouseAdCard::Content> HouseAds::NextCard() {
    std::vector<HouseAdCard::Content> cards = cards_ ? cards_() : std::vector<HouseAdCard::Content>{};
    if (cards.empty()) return std::nullopt;
    // One counter serves the video and the interstitials alike. With three cards the picks are 0,
    // 1, 2, 0, and the remainder keeps the index valid when the list changes length between loads.
    return std::move(cards[nextCard_++ % cards.size()]);
}

}  // namespace engine
