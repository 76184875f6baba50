#pragma once
// AnimationClip: keyframed local position, rotation and scale over time, for the object that
// plays it (path "") and for named descendants ("Jaw", "Body/Tail"). Keys are sampled
// linearly (rotations by spherical interpolation) and hold their end values outside their range.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// What a clip does when its time runs past its end (or its start, playing backward).
enum class AnimationWrap {
    Once,          // stops at the end, holding the last pose, and rewinds its time to 0
    Loop,          // starts over
    ClampForever,  // holds the last pose and keeps playing
};

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

struct AnimationTrack {
    std::string path;  // "" is the playing object; otherwise a descendant's path of names
    std::vector<Keyframe<Vector3>> position;
    std::vector<Keyframe<Quaternion>> rotation;
    std::vector<Keyframe<Vector3>> scale;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "Clip", AnimationWrap wrap = AnimationWrap::Once)
        : name(std::move(name)), wrapMode(wrap) {}
    static std::shared_ptr<AnimationClip> Create(std::string name = "Clip", AnimationWrap wrap = AnimationWrap::Once) {
        return std::make_shared<AnimationClip>(std::move(name), wrap);
    }

    std::string name;
    AnimationWrap wrapMode;

    // --- keys (added in any order; kept sorted by time) ---
    void AddPositionKey(std::string_view path, float time, Vector3 value);
    void AddRotationKey(std::string_view path, float time, Quaternion value);
    void AddEulerKey(std::string_view path, float time, Vector3 degrees) { AddRotationKey(path, time, Quaternion::Euler(degrees)); }
    void AddScaleKey(std::string_view path, float time, Vector3 value);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // The time of the last key, unless set longer or shorter.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    static Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float time);
    static Quaternion Sample(const std::vector<Keyframe<Quaternion>>& keys, float time);

private:
    AnimationTrack& Track(std::string_view path);

    std::vector<AnimationTrack> tracks_;
    float length_ = -1;  // negative: from the keys
};

}  // namespace engine
