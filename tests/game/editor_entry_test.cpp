// Entering the editor with the game's music and ads on the application object: the editor's
// song plays looped, and the interstitial shows only when the editor is entered from the cell
// stage while ads are on.

#include <memory>
#include <string>

#include "editor_fixture.h"
#include "engine/ads/ads_module.h"
#include "engine/ads/house_ads.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/stored_settings.h"
#include "game/ads/ads_controller.h"
#include "game/audio/audio_controller.h"
#include "game/scenes/app_services.h"

using namespace editortest;

namespace {

// The house ads in test mode, telling how many interstitials opened on the screen.
class WatchedAds : public engine::HouseAds {
public:
    WatchedAds() : HouseAds(Options{Outcome::ClosedEarly}) {}
    std::unique_ptr<engine::InterstitialAd> NewInterstitial(const std::string& unitId) override {
        std::unique_ptr<engine::InterstitialAd> ad = HouseAds::NewInterstitial(unitId);
        ad->OnAdOpening.AddListener([this] { ++opened; });
        return ad;
    }
    int opened = 0;
};

class EditorEntryTest : public EditorTest {
protected:
    // The application object as the first menu start makes it, with ads removed or not.
    void StartApp(bool adsRemoved) {
        engine.AddModule(std::make_unique<engine::AudioModule>());
        auto platform = std::make_unique<WatchedAds>();
        ads = platform.get();
        engine.AddModule(std::make_unique<engine::AdsModule>(std::move(platform)));
        if (adsRemoved) engine::StoredSettings::Shared().SetInt(AdsController::adsRemovedKey, 1);
        engine::SceneObject& app = engine::SceneObject::Create("App");
        engine::KeepOnSceneLoad(app);
        Scenes::AppServices::Build(app);
    }
    ~EditorEntryTest() override {
        engine::AudioListener::ResetSwitches();
        engine::StoredSettings::CloseShared();
    }

    WatchedAds* ads = nullptr;
};

struct Entry {
    SceneName previous;
    bool adsRemoved;
    int interstitials;
};

class EditorEntryAdsTest : public EditorEntryTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(EditorEntryAdsTest, TheInterstitialShowsOnlyComingFromTheStageWithAdsOn) {
    const Entry entry = GetParam();
    StartApp(entry.adsRemoved);
    Scene::previous = entry.previous;
    Open();
    EXPECT_EQ(ads->opened, entry.interstitials);
    EXPECT_FALSE(engine::AudioListener::pause()) << "the sound comes back once the advert closes";
}

INSTANTIATE_TEST_SUITE_P(Entries, EditorEntryAdsTest,
                         ::testing::Values(Entry{SceneName::CellStage, false, 1}, Entry{SceneName::Menu, false, 0},
                                           Entry{SceneName::CellStage, true, 0}),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             return std::string(info.param.previous == SceneName::CellStage ? "FromTheStage" : "FromTheMenu") +
                                    (info.param.adsRemoved ? "WithAdsRemoved" : "");
                         });

TEST_F(EditorEntryTest, TheEditorsSongPlaysLooped) {
    StartApp(false);
    Scene::previous = SceneName::Menu;
    Open();
    ASSERT_NE(AudioController::main, nullptr);
    ASSERT_NE(AudioController::main->soundtrack, nullptr);
    EXPECT_EQ(AudioController::main->soundtrack->scene, SceneName::CreatureEditor);
    const engine::AudioSource& music = *AudioController::main->songSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
}

}  // namespace
