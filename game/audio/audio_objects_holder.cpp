/*
 * Keeps one looped player per clip id in a map, so a repeated Play does nothing. The stop calls
 * return players through StopSound while the controller lives, and forget them either way.
 */
#include "game/audio/audio_objects_holder.h"

void AudioObjectsHolder::Play(std::uint8_t clipId) {
    if (audioObjects.contains(clipId) || !transform || !AudioController::main) return;
    audioObjects.emplace(clipId, AudioController::main->PlaySound(clipId, *transform, true));
}

void AudioObjectsHolder::Stop(std::uint8_t clipId) {
    auto found = audioObjects.find(clipId);
    if (found == audioObjects.end()) return;
    if (AudioController::main) AudioController::main->StopSound(found->second);
    audioObjects.erase(found);
}

void AudioObjectsHolder::StopAll() {
    if (AudioController::main)
        for (auto& [clipId, player] : audioObjects) AudioController::main->StopSound(player);
    audioObjects.clear();
}
