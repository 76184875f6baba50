#include "game/scenes/app_services.h"

#include "engine/ads/ads_platform.h"
#include "engine/ads/house_ads.h"
#include "engine/core/scene_object.h"
#include "game/ads/ads_controller.h"
#include "game/ads/house_ad_cards.h"
#include "game/scenes/audio_setup.h"

namespace Scenes {

void AppServices::Build(engine::SceneObject& app) {
    AudioSetup::Build(app);
    if (auto* house = dynamic_cast<engine::HouseAds*>(engine::AdsPlatform::current())) house->SetCards(HouseAdCards::Tips);
    engine::SceneObject& ads = engine::SceneObject::Create("Ads", &app.transform());
    ads.AddComponent<AdsController>();
}

}  // namespace Scenes
