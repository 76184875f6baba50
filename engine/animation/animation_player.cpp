/*
 * Runs a list of named clip states and writes their poses to transforms. Play marks one state as
 * playing and clears the others; each Update then either shows a newly started state as it stands
 * or moves its time on through Advance, which settles what happens at the ends. All poses go
 * through Apply, which looks up the target of each track and keeps it in the state.
 */
#include "engine/animation/animation_player.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

AnimationPlayer::State& AnimationPlayer::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (name.empty() && clip) name = clip->name;
    if (defaultClip.empty()) defaultClip = name;
    State state;
    state.name = std::move(name);
    state.wrapMode = clip ? clip->wrapMode : AnimationWrap::Once;
    state.clip = std::move(clip);
    // Replacing overwrites the whole state, so a clip that was playing under this name stops, and
    // its time, speed and found targets start afresh.
    if (State* existing = GetState(state.name)) {
        *existing = std::move(state);
        return *existing;
    }
    // Adding a state can move the others in memory, so references and pointers from earlier
    // AddClip or GetState calls must not be kept across this.
    states_.push_back(std::move(state));
    return states_.back();
}

AnimationPlayer::State* AnimationPlayer::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationPlayer::State* AnimationPlayer::GetState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool AnimationPlayer::Play() { return Play(defaultClip); }

bool AnimationPlayer::Play(std::string_view name) {
    State* state = GetState(name);
    if (!state) return false;
    for (auto& s : states_)
        if (&s != state) s.playing = false;
    // A clip that is already playing goes on undisturbed; call Stop first to restart it.
    if (!state->playing) {
        state->playing = true;
        state->startedThisFrame = true;
    }
    return true;
}

void AnimationPlayer::Stop() {
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0;
    }
}

void AnimationPlayer::Stop(std::string_view name) {
    if (State* s = GetState(name)) {
        s->playing = false;
        s->time = 0;
    }
}

bool AnimationPlayer::isPlaying() const {
    for (auto& s : states_)
        if (s.playing) return true;
    return false;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    const State* s = GetState(name);
    return s && s->playing;
}

void AnimationPlayer::Start() {
    if (playAutomatically) Play();
}

void AnimationPlayer::Update() {
    const float dt = Time::deltaTime;
    for (auto& s : states_) {
        if (!s.playing) continue;
        if (s.startedThisFrame) {
            // The time is not advanced on this first update, so the starting pose is shown before
            // any frame time is added.
            s.startedThisFrame = false;
            Apply(s);
        } else {
            Advance(s, dt);
        }
    }
}

void AnimationPlayer::Sample() {
    for (auto& s : states_)
        if (s.playing) Apply(s);
}

void AnimationPlayer::Advance(State& s, float dt) {
    const float length = s.length();
    s.time += dt * s.speed;
    // The end depends on direction: the clip's length going forward, 0 going backward. A speed of
    // 0 counts as forward.
    const bool pastEnd = s.speed >= 0 ? s.time >= length : s.time <= 0;
    if (!pastEnd) {
        Apply(s);
        return;
    }
    switch (s.wrapMode) {
        case AnimationWrap::Loop:
            // Rounding down wraps both directions. With a length of 2, a time of 5 becomes 5 - 2 *
            // 2 = 1, and -0.5 becomes -0.5 + 2 = 1.5. An empty clip has length 0 and must not be
            // divided by.
            s.time = length > 0 ? s.time - std::floor(s.time / length) * length : 0.0f;
            Apply(s);
            break;
        case AnimationWrap::ClampForever:
            s.time = s.speed >= 0 ? length : 0.0f;
            Apply(s);
            break;
        // Backward play from time 0 ends here on its first advance, so set the time first, for
        // instance to length().
        case AnimationWrap::Once:
            // Show the pose at the end it reached, then stop and rewind.
            s.time = s.speed >= 0 ? length : 0.0f;
            Apply(s);
            s.playing = false;
            s.time = 0;
            break;
    }
}

void AnimationPlayer::Apply(State& s) {
    if (!s.clip) return;
    const auto& tracks = s.clip->tracks();
    // A changed track count, as when a path is added to the shared clip, discards the found
    // targets so that they match the tracks by index again.
    if (s.targets.size() != tracks.size()) s.targets.assign(tracks.size(), Ref<Transform>());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        // A target that was not found is looked up again on each call, so a descendant added later
        // is picked up.
        if (!s.targets[i]) s.targets[i] = track.path.empty() ? &transform() : transform().Find(track.path);
        Transform* target = s.targets[i].get();
        if (!target) continue;
        // Writing only what changed keeps still poses from counting as moves.
        if (!track.position.empty()) {
            Vector3 p = AnimationClip::Sample(track.position, s.time);
            if (p != target->localPosition()) target->SetLocalPosition(p);
        }
        if (!track.rotation.empty()) {
            Quaternion q = AnimationClip::Sample(track.rotation, s.time);
            if (q != target->localRotation()) target->SetLocalRotation(q);
        }
        if (!track.scale.empty()) {
            Vector3 v = AnimationClip::Sample(track.scale, s.time);
            if (v != target->localScale()) target->SetLocalScale(v);
        }
    }
}

}  // namespace engine
