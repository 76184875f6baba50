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
    // Songs and effects are mastered to similar levels; under the music's gain a one-shot
    // effect on the screen stands well above the loudest bars and the electric hum sits at
    // about the music's average (tests/game/audio_mix_test.cpp measures it).
    static constexpr float musicVolume = 0.4f;
    static constexpr float soundVolume = 1.0f;
    // Effects are at full volume up to this distance from the listener and no quieter past the
    // maximum: the stage camera hangs 5 units above the sea, so what is on the screen lies
    // within about 8 units of it and only sounds off the screen fade.
    static constexpr float soundMinDistance = 6.0f;
    static constexpr float soundMaxDistance = 40.0f;
    static constexpr float onScreenDistance = 8.0f;

    static AudioController& Build(engine::SceneObject& parent);
    // The player's volumes, 0..1, on top of the levels above: the music source's gain, and the
    // gain of the effect players (the template and the idle ones; a lent player takes it when
    // it comes back to the pool).
    static void ApplyVolumes(AudioController& controller, float music, float effects);
    // The stored volumes (engine::DesktopSettings), on the controller; on the running one
    // without an argument.
    static void ApplyStoredVolumes(AudioController& controller);
    static void ApplyStoredVolumes();
};

struct Soundtracks {
    // Throws what the sound cache throws when a sound can be neither read nor made.
    static std::shared_ptr<const Soundtrack> Get(SceneName scene);
    // The soundtrack for a scene that is starting: none while the run has no audio controller
    // (nothing would play it), or when its sounds can be neither read nor made (logged; the
    // scene then plays silently).
    static std::shared_ptr<const Soundtrack> Playable(SceneName scene);
};

}  // namespace Scenes
