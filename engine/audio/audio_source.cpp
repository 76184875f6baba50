/*
 * Keeps a playback clock for each source and mirrors it onto an OpenAL source when a device is
 * open. Play, Stop, Pause and SetTime change the clock's state first and touch the device second,
 * so the clock behaves the same without one. The device source is made on the first Play that
 * finds a device, and its id is 0 until then. UpdateDevice sends the settings and ends in
 * UpdateDeviceState, which compares the wanted state with OpenAL's own and issues only the
 * transition needed.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::active() { return Registry(); }

// deviceSource_ stays 0 in the copy, so two objects never own and delete the same OpenAL source.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), loop(other.loop), volume(other.volume), spatial(other.spatial),
      minDistance(other.minDistance), maxDistance(other.maxDistance) {
    clip_ = other.clip_;
}

AudioSource::~AudioSource() {
    std::erase(Registry(), this);
    ReleaseDeviceSource();
}

void AudioSource::OnEnable() { Registry().push_back(this); }

void AudioSource::OnDisable() {
    Stop();
    ReleaseDeviceSource();
    std::erase(Registry(), this);
}

void AudioSource::SetClip(AudioClip clip) {
    if (clip == clip_) return;
    // Must come before the buffer is detached: OpenAL refuses to change the buffer of a playing or
    // paused source.
    Stop();
    // Let go of the old clip's buffer, which goes when its last holder does.
    if (deviceSource_) alSourcei(deviceSource_, AL_BUFFER, 0);
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    auto* device = detail::AudioDevice::current();
    if (!device) return;
    if (!deviceSource_) deviceSource_ = device->NewSource();
    if (!deviceSource_) return;
    const ALuint s = deviceSource_;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(device->BufferFor(clip_)));
    // Brings the source back to AL_INITIAL, the state UpdateDeviceState starts from the clock's
    // position; left in AL_STOPPED, a replayed sound would stay silent.
    alSourceRewind(s);
    UpdateDevice();
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
    if (deviceSource_) alSourceStop(deviceSource_);
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    UpdateDeviceState();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    UpdateDeviceState();
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_.length()));
    if (deviceSource_ && playing_) alSourcef(deviceSource_, AL_SEC_OFFSET, static_cast<ALfloat>(time_));
}

void AudioSource::Advance(double seconds) {
    if (!playing_ || paused_) return;
    time_ += seconds;
    const double length = clip_.length();
    if (time_ < length) return;
    if (loop && length > 0) {
        // Keeps the overshoot, so loops do not drift: a 2 s clip at 1.9 s advanced by 0.3 s
        // continues at 0.2 s. A step longer than the clip wraps too.
        time_ = std::fmod(time_, length);
    } else {
        // The clock says the clip is over; the device plays out what it has left.
        playing_ = false;
        time_ = 0;
    }
}

void AudioSource::UpdateDevice() {
    if (!deviceSource_) return;
    const ALuint s = deviceSource_;
    alSourcef(s, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (spatial) {
        const Vector3 p = detail::AudioDevice::ToAl(transform().position());
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, p.x, p.y, p.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(minDistance, 0.0f));
        // Never below the minimum: distances of 10 and 4 send 10 for both.
        alSourcef(s, AL_MAX_DISTANCE, std::max(maxDistance, minDistance));
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Sitting at the listener's own origin with no rolloff, the sound is centred and distance
        // has no effect.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
    UpdateDeviceState();
}

void AudioSource::UpdateDeviceState() {
    if (!deviceSource_) return;
    const ALuint s = deviceSource_;
    ALint state = AL_INITIAL;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    const bool shouldRun = playing_ && !paused_ && !AudioListener::pause();
    if (shouldRun && state == AL_INITIAL) {
        alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(time_));
        alSourcePlay(s);
    } else if (shouldRun && state == AL_PAUSED) {
        alSourcePlay(s);
    } else if (!shouldRun && playing_ && state == AL_PLAYING) {
        // Needs playing_, so the tail of a sound whose clock has already ended is not paused but
        // plays out.
        alSourcePause(s);
    }
    // A device source that stopped by itself while the clock still runs (the device ran a
    // little ahead) is left stopped rather than started over.
}

void AudioSource::ReleaseDeviceSource() {
    if (!deviceSource_) return;
    // With the device already gone, the id is only forgotten.
    if (auto* device = detail::AudioDevice::current()) device->DeleteSource(deviceSource_);
    deviceSource_ = 0;
}

bool AudioSource::deviceMixing() const {
    if (!deviceSource_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(deviceSource_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
