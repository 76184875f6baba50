#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Sounds are heard from
// the first enabled listener on an active object, facing along its forward with its up;
// without one, from the origin facing +z.
//
// The static switches act on all sound: a global pause (held sounds keep their place and go on
// when it is lifted; sources played during it start then) and the master volume.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)

    AudioListener() = default;
    AudioListener(const AudioListener& other) = default;
    ~AudioListener() override;

    // --- all sound ---
    static bool pause() { return pause_; }
    static void SetPause(bool value);
    static float volume() { return volume_; }
    // 0..1.
    static void SetVolume(float value);
    // Back to playing at full volume (a new AudioModule starts so).
    static void ResetSwitches();

    // The listener sounds are heard from; null if there is none.
    static AudioListener* current();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline bool pause_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine
