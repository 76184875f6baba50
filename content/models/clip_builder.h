#pragma once
// Clips sampled from functions of time: each track's position, rotation (Euler degrees) and
// scale are functions of the clip's progress p = 0 … 1, keyed at evenly spaced times. Looping
// clips should give the same pose at p = 0 and p = 1.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/math/math.h"

namespace content {

struct SampledTrack {
    std::string path;  // "" is the object that plays the clip
    std::function<engine::Vector3(float p)> position, euler, scale;
};

std::shared_ptr<engine::AnimationClip> SampledClip(std::string name, engine::AnimationWrap wrap, float length, int keys,
                                                   const std::vector<SampledTrack>& tracks);

// Shapes of time for clips: a smooth rise from 0 to 1 over [from, to] of the progress, and a
// bump that rises over [from, peak] and falls back over [peak, to].
float Ease(float p, float from, float to);
float Bump(float p, float from, float peak, float to);

}  // namespace content
