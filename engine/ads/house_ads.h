#pragma once
// HouseAds: the desktop's ads platform. Its ads are the game's own: full-screen cards (see
// HouseAdCard) made from what the game hands it (its creatures, tips). An ad loads on the frame
// after it is asked for, or fails when the game has given no card; shown, the card can be
// closed once its countdown has run, and a rewarded video pays only when it was watched to its
// end.
//
// Test mode answers at once with a chosen outcome and shows nothing: a load reports loaded (or
// failed, or nothing ever) before LoadAd returns, and Show reports opening, the reward when
// the outcome is Watched, and closed before it returns.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_platform.h"
#include "engine/ads/house_ad_card.h"

namespace engine {

class HouseAds : public AdsPlatform {
public:
    enum class Outcome {
        Watched,       // loads; shown, it is watched to the end (a rewarded video pays)
        ClosedEarly,   // loads; shown, it is closed before the end (no reward)
        FailedToLoad,  // every load fails
        NeverLoads,    // a load never answers
    };
    struct Options {
        std::optional<Outcome> testOutcome;  // test mode when set
        float closableAfter = 5;             // seconds before a card can be closed
        float rewardedLength = 15;           // seconds a rewarded card must be watched
    };
    using Cards = std::function<std::vector<HouseAdCard::Content>()>;

    // The reward a watched rewarded video pays.
    static inline const AdReward reward{"revive", 1};

    HouseAds();
    explicit HouseAds(Options options);
    ~HouseAds() override;

    // What the ads show, asked for at each load; the cards take turns.
    void SetCards(Cards cards) { cards_ = std::move(cards); }
    const Options& options() const { return options_; }

    // --- AdsPlatform ---
    void Initialize(std::function<void()> onComplete) override;
    bool initialized() const override { return initialized_; }
    RewardedVideo& rewardedVideo() override;
    std::unique_ptr<InterstitialAd> NewInterstitial(const std::string& unitId) override;

    // The card on the screen; null when none shows (always in test mode).
    HouseAdCard* showingCard() const;

    // One loaded-and-shown ad: what the rewarded video and each interstitial share.
    class Slot;

private:
    friend class Slot;
    // The next card's content; none when the game has given none.
    std::optional<HouseAdCard::Content> NextCard();

    Options options_;
    Cards cards_;
    std::size_t nextCard_ = 0;
    bool initialized_ = false;
    std::unique_ptr<RewardedVideo> video_;
    Ref<HouseAdCard> showing_;
};

}  // namespace engine
