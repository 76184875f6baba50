#include "content/models/body_shape.h"

#include <cmath>

#include "content/textures/procedural.h"

namespace content::BodyShape {

namespace {
constexpr float kLengths[bodyCount] = {2.0f, 2.4f, 2.72f, 3.0f, 3.264f};
// Single cells are plump; longer bodies are slimmer worms.
constexpr float kMaxHalfWidth[bodyCount] = {0.78f, 0.66f, 0.6f, 0.56f, 0.52f};
constexpr float kHeightRatio = 0.55f;
// The widest point lies a little towards the head.
constexpr float kWidestV = 0.6f;
// How much each bone's segment bulges out from the waists between segments.
constexpr float kSegmentBulge = 0.045f;

int Clamped(int bodyId) { return bodyId < 0 ? 0 : (bodyId >= bodyCount ? bodyCount - 1 : bodyId); }

// 1 at the widest point, falling to 0 at both tips: an ellipse towards the head and a longer
// taper, (1 − y²)^¾, towards the tail.
float Profile(float v) {
    const float x = 2.0f * v - 1.0f, peak = 2.0f * kWidestV - 1.0f;
    const float y = x > peak ? (x - peak) / (1.0f - peak) : (x - peak) / (1.0f + peak);
    const float k = 1.0f - y * y;
    if (k <= 0) return 0.0f;
    const float root = std::sqrt(k);
    return x > peak ? root : root * std::sqrt(root);
}
}  // namespace

float Length(int bodyId) { return kLengths[Clamped(bodyId)]; }

float BoneZ(int bodyId, int bone) {
    const int n = BonesAmount(Clamped(bodyId));
    const float length = Length(bodyId);
    return length * 0.5f - (static_cast<float>(bone) + 0.5f) * length / static_cast<float>(n);
}

float BoneV(int bodyId, int bone) { return BoneZ(bodyId, bone) / Length(bodyId) + 0.5f; }

float HalfWidth(int bodyId, float v) {
    const int id = Clamped(bodyId);
    const int n = BonesAmount(id);
    float w = kMaxHalfWidth[id] * Profile(procedural::Clamp01(v));
    if (n > 1) w *= 1.0f + kSegmentBulge * procedural::CosTurns(v * static_cast<float>(n) - 0.5f);
    return w;
}

float HalfHeight(int bodyId, float v) { return HalfWidth(bodyId, v) * kHeightRatio; }

}  // namespace content::BodyShape
