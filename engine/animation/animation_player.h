#pragma once
// AnimationPlayer: plays named clips on its object and its descendants. One clip plays at a
// time; each clip keeps its own time and speed (negative speed plays backward). Playing
// clips advance by the scaled frame time and are sampled in the frame update; the frame a clip
// starts it shows its current time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class AnimationPlayer : public Behaviour {
    ENGINE_COMPONENT(AnimationPlayer)

    // One clip as this player holds it.
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float time = 0;   // seconds from the clip's start
        float speed = 1;  // negative plays backward
        AnimationWrap wrapMode = AnimationWrap::Once;
        bool playing = false;

        float length() const { return clip ? clip->length() : 0.0f; }
        // The targets of the clip's tracks, found on first use.
        std::vector<Ref<Transform>> targets;
        bool startedThisFrame = false;
    };

    // --- clips ---
    // Adds a clip under `name` (the clip's own name when empty), with the clip's wrap mode.
    // A clip added under a name already held replaces it.
    State& AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    // The state of a clip by name, or null.
    State* GetState(std::string_view name);
    const State* GetState(std::string_view name) const;
    State* operator[](std::string_view name) { return GetState(name); }
    bool HasClip(std::string_view name) const { return GetState(name) != nullptr; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    // The clip that Play() plays; the first clip added unless set.
    std::string defaultClip;
    // Plays the default clip when the player starts.
    bool playAutomatically = false;

    // --- playing ---
    // Plays the default clip; false if there is none.
    bool Play();
    // Plays a clip by name from its current time at its current speed, stopping the others;
    // false (and nothing changes) if there is no such clip.
    bool Play(std::string_view name);
    // Stops every clip and rewinds it to its start.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Applies the playing clips at their current times now (the frame update does this).
    void Sample();

protected:
    void Start() override;
    void Update() override;

private:
    void Advance(State& state, float dt);
    void Apply(State& state);

    std::vector<State> states_;
};

}  // namespace engine
