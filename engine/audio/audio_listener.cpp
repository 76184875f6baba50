/*
 * Keeps the enabled listeners in the order they were enabled, the first being the one heard from,
 * and passes changes of the global pause and volume on to the sources and the open device.
 */
#include "engine/audio/audio_listener.h"

#include <AL/al.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"

namespace engine {

namespace {
std::vector<AudioListener*>& Registry() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

void AudioListener::SetPause(bool value) {
    if (pause_ == value) return;
    pause_ = value;
    for (AudioSource* s : AudioSource::active()) s->UpdateDeviceState();
}

void AudioListener::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    // Without a device the value is only stored; AudioModule applies it once one is open.
    if (detail::AudioDevice::current()) alListenerf(AL_GAIN, volume_);
}

void AudioListener::ResetSwitches() {
    SetPause(false);
    SetVolume(1.0f);
}

AudioListener* AudioListener::current() { return Registry().empty() ? nullptr : Registry().front(); }

// Erasing again does nothing if OnDisable has already removed this listener, and otherwise leaves
// no dangling pointer.
AudioListener::~AudioListener() { std::erase(Registry(), this); }

void AudioListener::OnEnable() { Registry().push_back(this); }
void AudioListener::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
