#pragma once
// DesktopSettings: the player's settings of the desktop game in the stored settings, each with
// its default, and a reset to all defaults (the options window's reset button):
//
//   "musicVolume", "effectsVolume"  gains from 0 to 1 (default 1), stored as decimal text
//   "fullscreen"                    1: the window covers the display (default 0)
//   "vsync"                         1: frames wait for the display's refresh (default 1)
//
// A stored value that cannot be read (wrong type, not a number, out of range) reads as the
// default for a switch and, for a volume, as the nearest gain in range or the default. Writes go
// straight through, so the settings are kept between runs. The window applies "fullscreen" and
// "vsync" at start, and F11 stores the switch it makes.

#include <string_view>

namespace engine {

class StoredSettings;

class DesktopSettings {
public:
    static constexpr std::string_view musicVolumeKey = "musicVolume";
    static constexpr std::string_view effectsVolumeKey = "effectsVolume";
    static constexpr std::string_view fullscreenKey = "fullscreen";
    static constexpr std::string_view vsyncKey = "vsync";

    static constexpr float defaultVolume = 1.0f;
    static constexpr bool defaultFullscreen = false;
    static constexpr bool defaultVsync = true;

    // The game's shared store; tests pass their own.
    explicit DesktopSettings(StoredSettings& store);
    static DesktopSettings Shared();

    // --- volumes (clamped to [0, 1]) ---
    float MusicVolume() const { return Volume(musicVolumeKey); }
    void SetMusicVolume(float value) { SetVolume(musicVolumeKey, value); }
    float EffectsVolume() const { return Volume(effectsVolumeKey); }
    void SetEffectsVolume(float value) { SetVolume(effectsVolumeKey, value); }

    // --- window (a change applies to the open window at once) ---
    bool Fullscreen() const { return Switch(fullscreenKey, defaultFullscreen); }
    void SetFullscreen(bool value);
    bool Vsync() const { return Switch(vsyncKey, defaultVsync); }
    void SetVsync(bool value);

    // Forgets all four, so each reads its default, and puts an open window back to them.
    void ResetToDefaults();

private:
    float Volume(std::string_view key) const;
    void SetVolume(std::string_view key, float value);
    bool Switch(std::string_view key, bool fallback) const;
    void SetSwitch(std::string_view key, bool value);

    StoredSettings* store_;
};

}  // namespace engine
