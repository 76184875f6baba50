#pragma once
// The house-ad-test scene: the desktop's house ads in turn, for looking at the card and trying
// its countdown: a rewarded video (its reward after the whole countdown), then an interstitial,
// then the video again, over a plain sea-coloured screen that tells how the last one ended.

namespace engine {
class SceneManager;
}

namespace Scenes::HouseAdTest {

inline constexpr int sceneIndex = 103;
inline constexpr const char* sceneName = "house-ad-test";

void Register(engine::SceneManager& scenes);
void Build();

}  // namespace Scenes::HouseAdTest
