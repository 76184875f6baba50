#include "content/textures/body_masks.h"

#include <cmath>
#include <string>

#include "content/models/body_shape.h"
#include "content/textures/mask_image.h"
#include "content/textures/procedural.h"
#include "engine/render/texture.h"

namespace content::BodyMasks {

using namespace procedural;

namespace {
constexpr std::uint32_t kBaseSeed = 0xB0D1E5u;
// How translucent the body is on its back, and how much more at its outline.
constexpr float kBackTransparency = 0.05f;
constexpr float kOutlineTransparency = 0.42f;
}  // namespace

int Size(int quality) { return 64 << (quality < 0 ? 0 : (quality > 2 ? 2 : quality)); }

std::shared_ptr<engine::Texture> Base(int bodyId, int quality) {
    const int size = Size(quality);
    const int bones = BodyShape::BonesAmount(bodyId);
    const std::uint32_t seed = kBaseSeed + static_cast<std::uint32_t>(bodyId) * 7919u;
    MaskImage mask(size, size);
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        // Waists between segments: a soft band of the secondary colour at each bone boundary.
        float waist = 0;
        for (int b = 1; b < bones; ++b) {
            const float d = (v - static_cast<float>(b) / static_cast<float>(bones)) * static_cast<float>(bones) * 7.0f;
            waist += Exp(-d * d);
        }
        const float face = SmoothStep(0.86f, 0.99f, v) * 0.35f;
        const float tailTip = SmoothStep(0.12f, 0.0f, v);
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float s = std::fabs(u - 0.5f);      // 0 on the back's midline, 0.5 on the belly's
            const float side = s * 2.0f;               // 0.5 at the outline seen from above
            float secondary = SmoothStep(0.22f, 0.44f, side);
            secondary = Mix(secondary, 1.0f, Clamp01(waist * 0.35f + face));
            // Soft mottling and a faintly darker midline make the back read as living skin.
            const float mottle = Fbm(s * 14.0f, v * 10.0f, 0, 3, seed);
            float shade = 0.9f + 0.12f * mottle;
            shade *= 1.0f - 0.1f * (1.0f - SmoothStep(0.0f, 0.06f, s));
            MaskPixel& p = mask.at(x, y);
            p.primary = (1.0f - secondary) * shade;
            p.secondary = secondary * shade;
            p.transparency = Clamp01(kBackTransparency + kOutlineTransparency * SmoothStep(0.34f, 0.52f, side) + 0.25f * tailTip);
        }
    }
    return mask.ToTexture("BodyMask" + std::to_string(bodyId) + "q" + std::to_string(quality));
}

}  // namespace content::BodyMasks
