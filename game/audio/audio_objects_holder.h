#pragma once
// AudioObjectsHolder: the looped sounds of one cell creature (an ability's hum, say), at most
// one per clip id, attached to the creature's node. Made when the creature starts; StopAll
// when it dies.

#include <cstdint>
#include <map>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/audio/audio_controller.h"

class AudioObjectsHolder {
public:
    explicit AudioObjectsHolder(engine::Transform& creature) : transform(&creature) {}

    // A looped sound of that clip attached to the creature, unless one already plays.
    void Play(std::uint8_t clipId);
    // Stops the clip's sound, if one plays, and forgets it.
    void Stop(std::uint8_t clipId);
    void StopAll();

    std::map<std::uint8_t, AudioController::AudioObject> audioObjects;
    engine::Ref<engine::Transform> transform;  // the creature's node
};
