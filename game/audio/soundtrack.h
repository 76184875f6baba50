#pragma once
// Soundtrack: what one scene hands the audio controller when it starts: the scene's songs and
// its sound clips, indexed by clip id (the cell stage's are Stage::Cell::ClipId).

#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/app/scene_name.h"

struct Soundtrack {
    SceneName scene = SceneName::Menu;        // whose soundtrack it is
    std::vector<engine::AudioClip> songs;
    std::vector<engine::AudioClip> sounds;    // by clip id
};
