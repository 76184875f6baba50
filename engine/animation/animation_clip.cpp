/*
 * Builds keyframed tracks and reads values back from them. Adding a key finds or makes the track
 * for its path, then inserts the key in time order. Sampling relies on that order: it settles
 * empty lists and out-of-range times first and leaves the search for the surrounding pair to
 * Locate.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void Insert(std::vector<Keyframe<T>>& keys, float time, T value) {
    // A key at a time already held goes in after the ones there, so two keys at one time make a
    // jump in the order they were added.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
    keys.insert(at, Keyframe<T>{time, value});
}

// The index i of the pair (i, i + 1) around `time` and the blend between them.
template <class T>
std::pair<std::size_t, float> Locate(const std::vector<Keyframe<T>>& keys, float time) {
    // Needs a time strictly between the first and last key, which both Sample overloads ensure;
    // otherwise i or i + 1 could fall outside the list. With keys at 0, 2 and 6 and time 3, the
    // search stops at index 2, so i is 1 and the blend is (3 - 2) / 4 = 0.25.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(after - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (time - keys[i].time) / span : 1.0f};
}
}  // namespace

AnimationTrack& AnimationClip::Track(std::string_view path) {
    for (auto& t : tracks_)
        if (t.path == path) return t;
    // Growing the list can move the tracks, so a returned reference holds only until another path
    // is added.
    tracks_.push_back(AnimationTrack{std::string(path), {}, {}, {}});
    return tracks_.back();
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vector3 value) { Insert(Track(path).position, time, value); }
void AnimationClip::AddRotationKey(std::string_view path, float time, Quaternion value) {
    Insert(Track(path).rotation, time, value.normalized());
}
void AnimationClip::AddScaleKey(std::string_view path, float time, Vector3 value) { Insert(Track(path).scale, time, value); }

float AnimationClip::length() const {
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& t : tracks_) {
        if (!t.position.empty()) end = std::max(end, t.position.back().time);
        if (!t.rotation.empty()) end = std::max(end, t.rotation.back().time);
        if (!t.scale.empty()) end = std::max(end, t.scale.back().time);
    }
    return end;
}

Vector3 AnimationClip::Sample(const std::vector<Keyframe<Vector3>>& keys, float time) {
    // Zero would flatten an object if used as a scale; the player skips empty key lists before
    // sampling.
    if (keys.empty()) return Vector3::zero;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto [i, t] = Locate(keys, time);
    return Vector3::LerpUnclamped(keys[i].value, keys[i + 1].value, t);
}

Quaternion AnimationClip::Sample(const std::vector<Keyframe<Quaternion>>& keys, float time) {
    if (keys.empty()) return Quaternion::identity;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto [i, t] = Locate(keys, time);
    return Quaternion::Slerp(keys[i].value, keys[i + 1].value, t);
}

}  // namespace engine
