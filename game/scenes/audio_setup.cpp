/*
 * Makes the audio objects, sets their gains and loads the scenes' soundtracks. Build hands the
 * controller pointers to the sources it makes, and the volume functions later reach the same
 * sources through those pointers. Get turns cached samples into clips and keeps one shared
 * soundtrack per scene; Playable wraps it for starting scenes, so that a failed load costs the
 * sound and not the scene.
 */
#include "game/scenes/audio_setup.h"

#include <array>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/sound_cache.h"
#include "content/audio/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/desktop_settings.h"
#include "engine/storage/folders.h"

namespace Scenes {

namespace {

engine::AudioSource& AddSource(engine::SceneObject& object, bool spatial, float volume) {
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.spatial = spatial;
    source.volume = volume;
    return source;
}

engine::AudioClip ToClip(const content::Pcm& pcm, std::string name) {
    return engine::AudioClip::FromSamples(pcm.samples, pcm.channels, pcm.sampleRate, std::move(name));
}

}  // namespace

AudioController& AudioSetup::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = engine::SceneObject::Create("Audio", &parent.transform());
    engine::SceneObject& music = engine::SceneObject::Create("Music", &root.transform());
    engine::AudioSource& songSource = AddSource(music, false, musicVolume);

    engine::SceneObject& player = engine::SceneObject::Create("AudioObject", &root.transform());
    engine::AudioSource& effect = AddSource(player, true, soundVolume);
    effect.minDistance = soundMinDistance;
    effect.maxDistance = soundMaxDistance;
    player.SetActive(false);

    AudioController& controller = root.AddComponent<AudioController>();
    controller.firstAudioObject = &player;
    controller.songSource = &songSource;
    return controller;
}

void AudioSetup::ApplyStoredVolumes(AudioController& controller) {
    const engine::DesktopSettings settings = engine::DesktopSettings::Shared();
    ApplyVolumes(controller, settings.MusicVolume(), settings.EffectsVolume());
}

void AudioSetup::ApplyStoredVolumes() {
    if (AudioController::main) ApplyStoredVolumes(*AudioController::main);
}

void AudioSetup::ApplyVolumes(AudioController& controller, float music, float effects) {
    // Scales the fixed level, not the source's present gain, so repeated calls don't compound: a
    // stored 0.5 gives the music 0.4 * 0.5 = 0.2 each time.
    if (controller.songSource) controller.songSource->volume = musicVolume * music;
    const float effectVolume = soundVolume * effects;
    if (controller.firstAudioObject)
        if (auto* source = controller.firstAudioObject->GetComponent<engine::AudioSource>()) source->volume = effectVolume;
    for (AudioController::AudioObject& player : controller.queue)
        if (player.source) player.source->volume = effectVolume;
}

std::shared_ptr<const Soundtrack> Soundtracks::Get(SceneName scene) {
    // Shared by all calls. A slot is filled only once its soundtrack is complete, so an exception
    // on the way leaves it empty and the next call tries again.
    static std::array<std::shared_ptr<const Soundtrack>, 3> loaded;
    const int index = static_cast<int>(scene);
    // The scene's number is also its slot; a number outside 0..2 gets null before it can index the
    // array.
    if (index < 0 || index >= static_cast<int>(loaded.size())) return nullptr;
    if (loaded[index]) return loaded[index];

    const content::SoundCache cache(engine::Folders::PersistentData());
    // Relies on SoundScene numbering the scenes as SceneName does; keep the two in step.
    const auto sceneOfSounds = static_cast<content::SoundScene>(index);
    const std::vector<const content::SoundInfo*> songs = content::Sounds::Songs(sceneOfSounds);
    const std::vector<const content::SoundInfo*> clips = content::Sounds::Clips(sceneOfSounds);
    // Whatever the cache lacks (all of it on a first start) is made on a few threads at once.
    std::vector<std::string_view> names;
    for (const auto* sound : songs) names.push_back(sound->name);
    for (const auto* sound : clips) names.push_back(sound->name);
    // Comes before the loops below, which load the sounds one at a time.
    cache.Prepare(names);

    auto soundtrack = std::make_shared<Soundtrack>();
    soundtrack->scene = scene;
    for (const content::SoundInfo* song : songs) soundtrack->songs.push_back(ToClip(cache.Load(song->name), std::string(song->name)));
    for (const content::SoundInfo* clip : clips) soundtrack->sounds.push_back(ToClip(cache.Load(clip->name), std::string(clip->name)));
    loaded[index] = soundtrack;
    return soundtrack;
}

std::shared_ptr<const Soundtrack> Soundtracks::Playable(SceneName scene) {
    // Checked before Get, so a run without a controller doesn't spend time loading.
    if (!AudioController::main) return nullptr;
    try {
        return Get(scene);
    } catch (const std::exception& e) {
        engine::Log::Warning("the scene plays without its music and sounds: " + std::string(e.what()));
        return nullptr;
    }
}

}  // namespace Scenes
