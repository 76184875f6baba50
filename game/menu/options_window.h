#pragma once
// MainMenu::OptionsWindow: the options: the music, sound, on-screen joystick and full-screen
// switches, the music and effects volumes, the list of the keys, and a reset to the defaults.
// Each change is stored at once and applied to the running music, sounds and window. The
// volumes and full screen are the desktop's settings (engine::DesktopSettings); the other
// switches are the game's preferences.

#include "engine/core/ref.h"
#include "game/ui/window.h"

namespace engine {
class Slider;
class Toggle;
}

namespace MainMenu {

class OptionsWindow : public Window {
    ENGINE_COMPONENT(OptionsWindow)
public:
    // The keys of the game, as the options list them.
    struct KeyBinding {
        const char* keys;
        const char* action;
    };
    static constexpr KeyBinding keyBindings[] = {
        {"Arrows / WASD", "Steer the creature"},
        {"1 - 5", "Abilities"},
        {"Esc / P", "Pause, back"},
        {"F11", "Fullscreen"},
        {"F12", "Screenshot"},
    };

    // The switches show the stored settings.
    void OnCreate() override;
    void OnOpen() override { ShowStored(); }

    void SetMusic(bool value);
    void SetSound(bool value);
    void SetVirtualJoystick(bool value);
    void SetFullscreen(bool value);
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    // Music and sound on, touch steering, and the desktop's defaults (full volumes, a window,
    // vsync); stored and shown.
    void ResetToDefaults();

    // The stored switch applied to the running music (muted when off) and sounds.
    static void UpdatedMusic();
    static void UpdateSound();

    // --- set in the scene ---
    engine::Ref<engine::Toggle> music, sound, virtualJoystick, fullscreen;
    engine::Ref<engine::Slider> musicVolume, effectsVolume;

private:
    void ShowStored();
};

}  // namespace MainMenu
