/*
 * Puts the run's shared services on the application object: sound first, then the house ads'
 * cards, then an ads controller on a child of its own. MakeApp wraps the same steps for a world
 * that has no application controller yet.
 */
#include "game/scenes/app_services.h"

#include "engine/ads/ads_platform.h"
#include "engine/ads/house_ads.h"
#include "engine/core/scene_build.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/ads/ads_controller.h"
#include "game/ads/house_ad_cards.h"
#include "game/app/app_controller.h"
#include "game/app/preference.h"
#include "game/scenes/audio_setup.h"

namespace Scenes {

void AppServices::Build(engine::SceneObject& app) {
    AudioController& audio = AudioSetup::Build(app);
    AudioSetup::ApplyStoredVolumes(audio);
    audio.mutedMusic = !Preference::Music();
    audio.mutedSound = !Preference::Sound();
    // The cast gives null for another kind of platform, or none; the cards are then skipped.
    if (auto* house = dynamic_cast<engine::HouseAds*>(engine::AdsPlatform::current())) house->SetCards(HouseAdCards::Tips);
    engine::SceneObject& ads = engine::SceneObject::Create("Ads", &app.transform());
    ads.AddComponent<AdsController>();
}

engine::SceneObject* AppServices::MakeApp() {
    if (engine::World::current().FindObjectOfType<AppController>()) return nullptr;
    engine::SceneBuild build;
    engine::SceneObject& app = engine::SceneObject::Create("AppController");
    app.AddComponent<AppController>();
    Build(app);
    return &app;
}

}  // namespace Scenes
