#pragma once
// The ocean under the cell stage: one picture per episode (two levels each), seen from above
// and tiling seamlessly in both directions. Each has its own mood, and they deepen as the
// episodes go on: sunlit shallows with dancing caustics, lagoons and kelp, cold and open
// water, then the twilight and the dark of the deep, lit only by living things and vents.
// Episodes that bring an environment object get a matching picture (puffers in a warm lagoon,
// ice in a cold drift, seaweed in a kelp forest, currents in streaming water, the kraken's lair).

#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace content::Backgrounds {

inline constexpr int episodeCount = 16;
inline constexpr int size = 512;

std::string_view Name(int episode);
std::shared_ptr<engine::Texture> Episode(int episode);

}  // namespace content::Backgrounds
