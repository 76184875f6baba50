#pragma once
// The open OpenAL Soft device and context: one at a time, owned by AudioModule. Holds one
// buffer per clip that has been played (freed with the clip or with the device) and hands out
// the mixer's sources.
//
// Coordinates: OpenAL is right-handed (−z ahead); the engine is +z forward with +x right and
// +y up, so positions and directions cross over as (x, y, −z).

#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/math.h"

namespace engine {
class AudioClip;
}

namespace engine::detail {

class AudioDevice {
public:
    // Opens the named device (the system's default for an empty name) and makes its context
    // current; null when there is none or it fails, with the reason in the log.
    static std::unique_ptr<AudioDevice> Open(const std::string& name);
    static AudioDevice* current() { return current_; }
    // A clip's samples are going away: drop its buffer if the open device holds one.
    static void ClipReleased(const void* clipKey);

    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

    const std::string& name() const { return name_; }

    // The buffer holding the clip's samples, made on first use; 0 if the device refused it.
    unsigned BufferFor(const AudioClip& clip);
    // A new mixer source; 0 when the mixer has no more.
    unsigned NewSource();
    void DeleteSource(unsigned source);

    void SetListener(Vector3 position, Vector3 forward, Vector3 up, float gain);

    static Vector3 ToAl(Vector3 v) { return {v.x, v.y, -v.z}; }

private:
    AudioDevice() = default;

    static inline AudioDevice* current_ = nullptr;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string name_;
    std::unordered_map<const void*, unsigned> buffers_;
    bool warnedNoSources_ = false;
};

}  // namespace engine::detail
