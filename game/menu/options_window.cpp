#include "game/menu/options_window.h"

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/app/preference.h"
#include "game/audio/audio_controller.h"
#include "game/menu/volume_settings.h"

namespace MainMenu {

void OptionsWindow::OnCreate() { ShowStored(); }

void OptionsWindow::ShowStored() {
    if (music) music->SetIsOnWithoutNotify(Preference::Music());
    if (sound) sound->SetIsOnWithoutNotify(Preference::Sound());
    if (virtualJoystick) virtualJoystick->SetIsOnWithoutNotify(Preference::Cell::Control() != 0);
    if (musicVolume) musicVolume->SetValueWithoutNotify(VolumeSettings::Music());
    if (effectsVolume) effectsVolume->SetValueWithoutNotify(VolumeSettings::Effects());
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

void OptionsWindow::SetMusicVolume(float value) { VolumeSettings::SetMusic(value); }

void OptionsWindow::SetEffectsVolume(float value) { VolumeSettings::SetEffects(value); }

void OptionsWindow::ResetToDefaults() {
    SetMusic(true);
    SetSound(true);
    SetVirtualJoystick(false);
    SetMusicVolume(VolumeSettings::defaultVolume);
    SetEffectsVolume(VolumeSettings::defaultVolume);
    ShowStored();
}

void OptionsWindow::UpdatedMusic() {
    AudioController* audio = AudioController::main;
    if (!audio) return;
    VolumeSettings::Apply(*audio);
    const bool on = Preference::Music();
    // Unmuting plays the scene's song again: only when it is not playing already.
    if (on && audio->mutedMusic) audio->UnmuteMusic();
    else if (!on) audio->MuteMusic();
}

void OptionsWindow::UpdateSound() {
    AudioController* audio = AudioController::main;
    if (!audio) return;
    VolumeSettings::Apply(*audio);
    if (Preference::Sound()) audio->UnmuteSound();
    else audio->MuteSound();
}

}  // namespace MainMenu
