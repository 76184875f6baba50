/*
 * Connects the options' controls with the stored settings and the running audio. The audio setters
 * store their value first and then apply it, because UpdatedMusic, UpdateSound and
 * ApplyStoredVolumes take no value from the caller and work from what is stored. ShowStored goes
 * the other way, from the settings to the controls.
 */
#include "game/menu/options_window.h"

#include "engine/platform/desktop_settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/app/preference.h"
#include "game/audio/audio_controller.h"
#include "game/scenes/audio_setup.h"

namespace MainMenu {

using engine::DesktopSettings;

void OptionsWindow::OnCreate() { ShowStored(); }

void OptionsWindow::ShowStored() {
    const DesktopSettings desktop = DesktopSettings::Shared();
    // Set without notifying, so that showing a value does not run the setters and store it again.
    if (music) music->SetIsOnWithoutNotify(Preference::Music());
    if (sound) sound->SetIsOnWithoutNotify(Preference::Sound());
    // Any control value but 0 shows as on, while the switch itself stores 1 or 0.
    if (virtualJoystick) virtualJoystick->SetIsOnWithoutNotify(Preference::Cell::Control() != 0);
    if (fullscreen) fullscreen->SetIsOnWithoutNotify(desktop.Fullscreen());
    if (musicVolume) musicVolume->SetValueWithoutNotify(desktop.MusicVolume());
    if (effectsVolume) effectsVolume->SetValueWithoutNotify(desktop.EffectsVolume());
}

void OptionsWindow::SetMusic(bool value) {
    Preference::SetMusic(value);
    UpdatedMusic();
}

void OptionsWindow::SetSound(bool value) {
    Preference::SetSound(value);
    UpdateSound();
}

void OptionsWindow::SetVirtualJoystick(bool value) { Preference::Cell::SetControl(value ? 1 : 0); }

void OptionsWindow::SetFullscreen(bool value) { DesktopSettings::Shared().SetFullscreen(value); }

void OptionsWindow::SetMusicVolume(float value) {
    DesktopSettings::Shared().SetMusicVolume(value);
    Scenes::AudioSetup::ApplyStoredVolumes();
}

void OptionsWindow::SetEffectsVolume(float value) {
    DesktopSettings::Shared().SetEffectsVolume(value);
    Scenes::AudioSetup::ApplyStoredVolumes();
}

void OptionsWindow::ResetToDefaults() {
    // The desktop's settings (volumes, full screen, vsync) reset themselves and the window; the
    // game's own switches are reset here.
    DesktopSettings::Shared().ResetToDefaults();
    // These setters store and apply; ShowStored comes last so that the controls show the new
    // values.
    SetMusic(true);
    SetSound(true);
    SetVirtualJoystick(false);
    ShowStored();
}

void OptionsWindow::UpdatedMusic() {
    AudioController* audio = AudioController::main;
    // Without a controller the stored value stands and nothing is applied.
    if (!audio) return;
    Scenes::AudioSetup::ApplyStoredVolumes(*audio);
    const bool on = Preference::Music();
    // Unmuting plays the scene's song again: only when it is not playing already.
    if (on && audio->mutedMusic) audio->UnmuteMusic();
    else if (!on) audio->MuteMusic();
}

void OptionsWindow::UpdateSound() {
    AudioController* audio = AudioController::main;
    if (!audio) return;
    Scenes::AudioSetup::ApplyStoredVolumes(*audio);
    // Unlike the music, the sound is unmuted without first asking whether it was muted.
    if (Preference::Sound()) audio->UnmuteSound();
    else audio->MuteSound();
}

}  // namespace MainMenu
