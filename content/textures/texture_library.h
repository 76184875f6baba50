#pragma once
// TextureLibrary: every generated texture of the game, made once per process on first use, on
// a few threads (each texture on its own, so the thread count never changes a pixel), and
// shared from then on. The textures are plain resources; scenes reference them from their
// materials and templates. The ocean pictures are the costliest and a scene shows one at a
// time, so each is made when it is first asked for (by whichever thread asks; the same bytes).

#include <array>
#include <mutex>
#include <memory>
#include <string_view>
#include <vector>

#include "content/models/body_shape.h"
#include "content/textures/backgrounds.h"

namespace engine {
class Texture;
}

namespace content {

class TextureLibrary {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    // The library, made on the first call, on up to eight threads.
    static const TextureLibrary& Get();
    // A library of its own, made now on `threads` threads (0: a few; tests compare thread counts).
    static std::unique_ptr<TextureLibrary> Make(unsigned threads);

    // --- creature masks (see BodyMasks) ---
    const TexturePtr& BodyBase(int bodyId, int quality) const;
    const std::vector<TexturePtr>& Patterns(int quality) const;

    // --- the ocean (see Backgrounds) ---
    // The picture of an episode, made on the first call for it; out_of_range outside 0 … 15.
    const TexturePtr& Background(int episode) const;

    // --- sprites (see Sprites) ---
    TexturePtr glow, spark, cloud, currentArrows, bar, joystickBase, joystickKnob, healthGlyph, staminaGlyph;
    // The icon of an ability by its upgrade id; null for an id that is no ability.
    TexturePtr AbilityIcon(std::string_view abilityId) const;

    // Every texture, in a fixed order (for digests and checks); makes every ocean picture.
    std::vector<TexturePtr> All() const;

    TextureLibrary() = default;

private:
    std::array<std::array<TexturePtr, BodyShape::bodyCount>, BodyShape::qualityCount> bases_;
    std::array<std::vector<TexturePtr>, BodyShape::qualityCount> patterns_;
    struct LazyBackground {
        std::once_flag made;
        TexturePtr texture;
    };
    mutable std::array<LazyBackground, Backgrounds::episodeCount> backgrounds_;
    unsigned threads_ = 1;  // what Make was given, for making every ocean picture at once
    std::vector<std::pair<std::string_view, TexturePtr>> icons_;
};

}  // namespace content
