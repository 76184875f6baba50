#pragma once
// The audio controller's part of the persistent application object, and the scenes'
// soundtracks.
//
// AudioSetup::Build puts the controller on a child of `parent` (the application controller's
// object, which survives scene loads) with its music source and its audio-player template:
//
//     "Audio"          AudioController
//       "Music"        AudioSource: not placed in the world, at musicVolume
//       "AudioObject"  inactive template: AudioSource placed in the world, at soundVolume
//
// Soundtracks::Get(scene) gives the scene's soundtrack, loaded once per run from the sound
// cache in the persistent data folder (the first start synthesises it; see content::SoundCache).

#include <memory>

#include "game/app/scene_name.h"
#include "game/audio/audio_controller.h"
#include "game/audio/soundtrack.h"

namespace engine {
class SceneObject;
}

namespace Scenes {

struct AudioSetup {
    // The songs are mastered louder than the effects need to be heard over them; these gains
    // balance the two (see the level check in the content tests).
    static constexpr float musicVolume = 0.55f;
    static constexpr float soundVolume = 0.9f;
    // Effects are full up to this distance from the listener and no quieter past maxDistance.
    static constexpr float soundMinDistance = 8.0f;
    static constexpr float soundMaxDistance = 60.0f;

    static AudioController& Build(engine::SceneObject& parent);
};

struct Soundtracks {
    // Throws what the sound cache throws when a sound can be neither read nor made.
    static std::shared_ptr<const Soundtrack> Get(SceneName scene);
};

}  // namespace Scenes
