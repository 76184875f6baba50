#pragma once
// AudioSource: plays a clip from the position of its scene object.
//
// The source keeps its own clock, so the game sees the same thing with and without a sound
// device: a played clip is playing for its length in unscaled (real) time, then stops, unless
// it loops; pausing (this source, or all sound through AudioListener::SetPause) holds the
// clock. The AudioModule advances the clocks at the start of each frame by the frame's unscaled
// time and, when it has a device, mirrors every source onto an OpenAL source at the end of the
// frame (position from the transform, volume, looping). A sound the device is still finishing
// when the clock says it ended plays out; Stop silences it at once. Without an AudioModule the
// clocks stand still.
//
// Disabling the source or deactivating or destroying its object stops it. A copy (Instantiate)
// takes the clip and settings, not the playing state.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // --- clip ---
    const AudioClip& clip() const { return clip_; }
    // Stops the source if it is playing.
    void SetClip(AudioClip clip);

    // --- playing ---
    // Plays the clip from its start (again, if it was playing). Does nothing without a clip or
    // while the source is not active and enabled.
    void Play();
    void Stop();
    // Holds the sound where it is; UnPause goes on from there. Play starts over.
    void Pause();
    void UnPause();
    // Playing and not paused by Pause. The global pause does not change it.
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip (0 when stopped).
    float time() const { return static_cast<float>(time_); }
    // Moves the playing position (clamped into the clip).
    void SetTime(float seconds);

    // --- settings (applied to the device every frame) ---
    bool loop = false;
    float volume = 1.0f;  // 0..1
    // Placed in the world at the transform and quieter with distance from the listener
    // (OpenAL's inverse distance, clamped between the two distances). Off: heard as is, centred,
    // as music should be. Only mono clips are placed; stereo clips always play as is.
    bool spatial = true;
    float minDistance = 1.0f;    // full volume up to here
    float maxDistance = 500.0f;  // no quieter beyond here

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    friend class AudioListener;

    // The enabled sources on active objects.
    static const std::vector<AudioSource*>& active();

    void Advance(double seconds);
    // Sends position, volume and looping to the device, and its play state.
    void UpdateDevice();
    // Makes the device's play state match the clock's (playing, paused, globally paused).
    void UpdateDeviceState();
    void ReleaseDeviceSource();
    bool deviceMixing() const;

    AudioClip clip_;
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    unsigned deviceSource_ = 0;
};

}  // namespace engine
