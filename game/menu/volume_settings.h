#pragma once
// MainMenu::VolumeSettings: the stored music and effects volumes, "musicVolume" and
// "effectsVolume", each 0..1 (1 until set; a stored value that does not read as a number in
// that range counts as unset). Apply hands them to the audio controller's gains.

#include <string_view>

class AudioController;

namespace MainMenu {

struct VolumeSettings {
    static constexpr std::string_view musicKey = "musicVolume";
    static constexpr std::string_view effectsKey = "effectsVolume";
    static constexpr float defaultVolume = 1.0f;

    static float Music() { return Get(musicKey); }
    static float Effects() { return Get(effectsKey); }
    // Clamped to 0..1, stored, and applied to the running audio controller.
    static void SetMusic(float value) { Set(musicKey, value); }
    static void SetEffects(float value) { Set(effectsKey, value); }
    // Applies the stored volumes to the controller (to the running one without an argument).
    static void Apply();
    static void Apply(AudioController& controller);

private:
    static float Get(std::string_view key);
    static void Set(std::string_view key, float value);
};

}  // namespace MainMenu
