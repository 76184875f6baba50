#pragma once
// AudioModule: the engine's sound. Owns the OpenAL Soft device and context when there is one,
// advances every AudioSource's clock at the start of each frame by the frame's unscaled time,
// and at the end of the frame places the listener and the sources on the device.
//
// Without a device (headless runs, machines without sound, or when opening fails) everything
// behaves the same except that nothing is heard. OpenAL Soft reads its usual configuration
// (alsoft.conf, ALSOFT_DRIVERS, ALSOFT_CONF); its "wave" driver writes the mix to a WAV file.

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

namespace detail { class AudioDevice; }

class AudioModule : public Module {
public:
    enum class Output {
        Automatic,  // a device unless the engine runs headless
        Device,     // a device, headless or not
        Silent,     // no device
    };
    struct Options {
        Output output = Output::Automatic;
        std::string deviceName;  // empty: the system's default device
    };

    // Lifts the global pause and sets the master volume to full.
    AudioModule();
    explicit AudioModule(Options options);
    AudioModule(const AudioModule&) = delete;
    ~AudioModule() override;

    bool hasDevice() const { return device_ != nullptr; }
    // The open device's name ("" without one).
    std::string deviceName() const;
    // How many sources the device is mixing right now (0 without one); sounds can outlast
    // their clocks by the device's latency.
    int deviceMixingCount() const;

    void PollInput() override;
    void AfterFrame() override;

private:
    std::unique_ptr<detail::AudioDevice> device_;
};

}  // namespace engine
