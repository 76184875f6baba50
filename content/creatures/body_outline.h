#pragma once
// The outline of a built creature's body seen from above, and the places on it where the editor
// would put a body part: the measure the built-in creatures are laid out with.
//
// A body lies along z with its head end at +z and its length (GlobalCreatureData::size) centred
// on the origin. Its half width follows one profile for every body id: an ellipse towards the
// head, a longer taper towards the tail, widest a little in front of the middle, each bone's
// segment bulging slightly. A bone's size level stretches the width around that bone
// (MathUtils::GetSize(size x 0.1)), blended linearly between bone centres as the skinning does,
// and the whole model carries the creature's body scale.
//
// Header-only: the generator of the built-in creatures runs where the game library is linked.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/models/body_shape.h"
#include "game/app/math_utils.h"
#include "game/creature/creature_save.h"
#include "game/creature/global_creature_data.h"

namespace content::creatures {

// Where a part sits: its position in the body's horizontal plane and the heading (degrees about
// the vertical axis) that points away from the body's surface there.
struct SurfacePlace {
    float x = 0;
    float z = 0;
    float rotY = 0;
};

class BodyOutline {
public:
    explicit BodyOutline(const Stage::CreatureSave& save)
        : bodyId_(std::clamp(save.BodyId(), 0, 4)), bones_(save.bonesSizes), scale_(save.BodyScale()) {}

    // --- measures ---
    float Length() const { return GlobalCreatureData::size[static_cast<std::size_t>(bodyId_)]; }
    // Half the width at v along the body (0 the tail tip, 1 the head tip), bones and body scale
    // left out.
    // The half width of the body model at v (0 tail, 1 head), before bone sizes and body scale.
    float ModelHalfWidth(float v) const { return BodyShape::HalfWidth(bodyId_, v); }
    float BoneStretch(float v) const {
        const int n = static_cast<int>(bones_.size());
        if (n == 0) return 1.0f;
        // Bone i (0 at the head) owns an equal share of the length; its centre in v.
        auto centre = [n](int i) { return 1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(n); };
        auto factor = [this](int i) { return MathUtils::GetSize(bones_[static_cast<std::size_t>(i)] * 0.1f); };
        if (v >= centre(0)) return factor(0);
        if (v <= centre(n - 1)) return factor(n - 1);
        for (int i = 0; i + 1 < n; ++i) {
            const float a = centre(i), b = centre(i + 1);
            if (v <= a && v >= b) return factor(i + 1) + (factor(i) - factor(i + 1)) * (v - b) / (a - b);
        }
        return factor(n - 1);
    }
    // Half the width of the built body at v, in the world.
    float HalfWidth(float v) const { return ModelHalfWidth(v) * BoneStretch(v) * scale_; }

    // --- places ---
    // On the +x flank at `along` (−1 the tail tip, +1 the head tip), facing out of the surface.
    // Like the editor, which measures the surface on both sides of a part, the heading follows
    // the slope across a part's width rather than the waists between segments.
    SurfacePlace Flank(float along) const {
        const float length = Length() * scale_;
        const float v = std::clamp((along + 1.0f) * 0.5f, 0.0f, 1.0f);
        const float step = partHalfWidth / length;
        const float front = std::min(v + step, 1.0f), back = std::max(v - step, 0.0f);
        const float dw = (HalfWidth(front) - HalfWidth(back)) / (front - back);
        return {HalfWidth(v), (v - 0.5f) * length, Heading(length, -dw)};
    }
    // On the midline at the head tip, facing forward, or at the tail tip, facing back.
    SurfacePlace HeadTip() const { return {0, Length() * 0.5f * scale_, 0}; }
    SurfacePlace TailTip() const { return {0, -Length() * 0.5f * scale_, 180}; }
    // Over the body on its midline at `along`, unturned (parts over the body keep heading 0).
    SurfacePlace Over(float along) const { return {0, along * Length() * 0.5f * scale_, 0}; }

private:
    // Degrees in [0, 360) of the direction (x, z): +z is 0, +x is 90.
    static float Heading(float x, float z) {
        const float degrees = std::atan2(x, z) * 180.0f / std::numbers::pi_v<float>;
        return degrees < 0 ? degrees + 360.0f : degrees;
    }

    // Half the width over which the editor measures the surface under a part.
    static constexpr float partHalfWidth = 0.15f;

    int bodyId_;
    std::vector<float> bones_;
    float scale_;
};

}  // namespace content::creatures
