/*
 * Turns functions of progress into keyframe clips: the sampler writes each track's values at even
 * times, and the two shaping functions give callers smooth curves to build such functions from.
 */
#include "content/models/clip_builder.h"

#include "content/textures/procedural.h"

namespace content {

std::shared_ptr<engine::AnimationClip> SampledClip(std::string name, engine::AnimationWrap wrap, float length, int keys,
                                                   const std::vector<SampledTrack>& tracks) {
    auto clip = engine::AnimationClip::Create(std::move(name), wrap);
    for (const SampledTrack& track : tracks) {
        for (int k = 0; k <= keys; ++k) {
            // `keys` counts intervals, so it must be above 0: 16 gives 17 poses, with p = 0 and p
            // = 1 both included.
            const float p = static_cast<float>(k) / static_cast<float>(keys);
            const float time = length * p;
            // A function left empty writes no keys, so a track can drive rotation alone.
            if (track.position) clip->AddPositionKey(track.path, time, track.position(p));
            if (track.euler) clip->AddEulerKey(track.path, time, track.euler(p));
            if (track.scale) clip->AddScaleKey(track.path, time, track.scale(p));
        }
    }
    clip->SetLength(length);
    return clip;
}

float Ease(float p, float from, float to) { return procedural::SmoothStep(from, to, p); }

float Bump(float p, float from, float peak, float to) {
    // Both branches give 1 at the peak, so the curve has no jump there.
    if (p <= peak) return procedural::SmoothStep(from, peak, p);
    return 1.0f - procedural::SmoothStep(peak, to, p);
}

}  // namespace content
