#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::detail {

namespace {

// While a device is being looked for, the sound libraries' own complaints stay quiet: on a
// machine without a sound card OpenAL Soft tries its backends in turn and ALSA prints a dozen
// lines for the one missing card, where the game's single warning says all there is to say.
// OpenAL Soft's log level is read when it starts, and is left alone when the user set one.
class QuietSoundLibraries {
public:
    QuietSoundLibraries() {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // OpenAL Soft loads ALSA itself; loading it here first shares the same library.
        alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&Silent);
    }
    ~QuietSoundLibraries() {
        if (setHandler_) setHandler_(nullptr);
        if (alsa_) dlclose(alsa_);
    }
    QuietSoundLibraries(const QuietSoundLibraries&) = delete;
    QuietSoundLibraries& operator=(const QuietSoundLibraries&) = delete;

private:
    // ALSA's error handler and the call that sets it (null: ALSA's own, which prints).
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(ErrorHandler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void* alsa_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& name) {
    if (current_) {
        Log::Warning("audio: a sound device is open already");
        return nullptr;
    }
    ALCdevice* device = nullptr;
    {
        const QuietSoundLibraries quiet;
        device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    }
    if (!device) {
        Log::Warning("audio: no sound device" + (name.empty() ? std::string() : " '" + name + "'") + "; sounds keep time silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("audio: the sound device gave no context; sounds keep time silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> out(new AudioDevice());
    out->device_ = device;
    out->context_ = context;
    // The full name when the library can tell it (ALC_ENUMERATE_ALL_EXT), the short one if not.
    const ALCenum nameQuery = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER;
    if (const ALCchar* n = alcGetString(device, nameQuery)) out->name_ = n;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    current_ = out.get();
    Log::Info("audio: playing on '" + out->name_ + "'");
    return out;
}

AudioDevice::~AudioDevice() {
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    current_ = nullptr;
}

void AudioDevice::ClipReleased(const void* clipKey) {
    if (!current_) return;
    auto it = current_->buffers_.find(clipKey);
    if (it == current_->buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    current_->buffers_.erase(it);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    if (!clip) return 0;
    if (auto it = buffers_.find(clip.key()); it != buffers_.end()) return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto data = clip.data();
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size_bytes()), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("audio: the sound device refused clip '" + clip.name() + "'");
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.key(), buffer);
    return buffer;
}

unsigned AudioDevice::NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedNoSources_) Log::Warning("audio: the mixer has no free sources; further sounds keep time silently");
        warnedNoSources_ = true;
        return 0;
    }
    return source;
}

void AudioDevice::DeleteSource(unsigned source) {
    ALuint s = source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
}

void AudioDevice::SetListener(Vector3 position, Vector3 forward, Vector3 up, float gain) {
    const Vector3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, gain);
}

}  // namespace engine::detail
