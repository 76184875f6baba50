/*
 * Ties the sound device to the engine's frame. PollInput moves the sources' clocks on, with or
 * without a device; AfterFrame then places the listener and updates the sources on the device, if
 * one is open.
 */
#include "engine/audio/audio_module.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

AudioModule::AudioModule() : AudioModule(Options{}) {}

AudioModule::AudioModule(Options options) {
    // The switches are static and outlast a module, so an earlier pause or volume must be cleared
    // here.
    AudioListener::ResetSwitches();
    const bool open = options.output == Output::Device ||
                      (options.output == Output::Automatic && !(Engine::exists() && Engine::current().config().headless));
    if (open) device_ = detail::AudioDevice::Open(options.deviceName);
    // The reset above ran before this device was open, so the volume is set again to reach it.
    if (device_) AudioListener::SetVolume(AudioListener::volume());
}

AudioModule::~AudioModule() {
    // Sources outliving the module keep their clocks but lose the device.
    for (AudioSource* s : AudioSource::active()) s->ReleaseDeviceSource();
    // Comes after the sources are released, because closing the device destroys the context they
    // belong to.
    device_.reset();
}

std::string AudioModule::deviceName() const { return device_ ? device_->name() : std::string(); }

int AudioModule::deviceMixingCount() const {
    int n = 0;
    for (const AudioSource* s : AudioSource::active()) n += s->deviceMixing() ? 1 : 0;
    return n;
}

void AudioModule::PollInput() {
    // Skipping the advance holds each source at its place until the pause is lifted.
    if (AudioListener::pause()) return;
    for (AudioSource* s : AudioSource::active()) s->Advance(Time::unscaledDeltaTime);
}

void AudioModule::AfterFrame() {
    if (!device_) return;
    if (const AudioListener* l = AudioListener::current()) {
        const Transform& t = l->transform();
        device_->SetListener(t.position(), t.forward(), t.up(), AudioListener::volume());
    } else {
        device_->SetListener(Vector3::zero, Vector3::forward, Vector3::up, AudioListener::volume());
    }
    for (AudioSource* s : AudioSource::active()) s->UpdateDevice();
}

}  // namespace engine
