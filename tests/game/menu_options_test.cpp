// The menu's options: the switches and volumes show and store the settings, act on the running
// music and sounds at once, survive a restart, and go back to their defaults.

#include "engine/audio/audio_source.h"
#include "engine/platform/desktop_settings.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/app/preference.h"
#include "game/audio/audio_controller.h"
#include "game/menu/options_window.h"
#include "game/scenes/audio_setup.h"
#include "tests/game/menu_fixture.h"

namespace menutest {
namespace {

using MainMenu::OptionsWindow;
using engine::DesktopSettings;

class MenuOptions : public MenuTest {
protected:
    // Throws when the window is missing, because gtest's ASSERT macros need a void function and
    // this one returns a reference. Each call presses the button again, so the tests close the
    // window or restart the app before calling it a second time.
    OptionsWindow& Options() {
        Press("Options");
        auto* window = engine.world().FindObjectOfType<OptionsWindow>();
        if (!window) throw std::runtime_error("no options window");
        return *window;
    }
    // Takes the first audio object as a sample of the effects' gain. The volume test also walks
    // the whole queue.
    static float EffectsGain() { return AudioController::main->firstAudioObject->GetComponent<engine::AudioSource>()->volume; }
};

TEST_F(MenuOptions, MusicOffMutesAtOnceAndStaysMutedAfterARestart) {
    StartMenu();
    ASSERT_TRUE(AudioController::main->songSource->isPlaying());
    OptionsWindow& options = Options();
    EXPECT_TRUE(options.music->isOn());
    Press("Music");
    EXPECT_FALSE(Preference::Music());
    EXPECT_FALSE(AudioController::main->songSource->isPlaying()) << "muted at once";
    // The window is looked up again after the restart, since `options` points at one found before
    // it. The muted state is checked first, so it must come from the start itself and not from
    // opening the options.
    RestartApp();
    EXPECT_TRUE(AudioController::main->mutedMusic);
    EXPECT_FALSE(AudioController::main->songSource->isPlaying());
    EXPECT_FALSE(Options().music->isOn());
    // Works only because the Options() call in the line above has opened the window that holds
    // this switch.
    Press("Music");
    EXPECT_TRUE(AudioController::main->songSource->isPlaying()) << "the menu's song plays again";
}

TEST_F(MenuOptions, TheSwitchesStoreTheirSettings) {
    StartMenu();
    OptionsWindow& options = Options();
    EXPECT_FALSE(options.virtualJoystick->isOn());
    Press("On-screen joystick");
    EXPECT_EQ(Preference::Cell::Control(), 1);
    Press("Sound");
    EXPECT_FALSE(Preference::Sound());
    EXPECT_TRUE(AudioController::main->mutedSound);
    // A second press must bring the value back: the stored control is 1 with the joystick switched
    // on and 0 with it off.
    Press("On-screen joystick");
    EXPECT_EQ(Preference::Cell::Control(), 0);
}

TEST_F(MenuOptions, VolumesAreStoredAsNumbersAndScaleTheGains) {
    StartMenu();
    OptionsWindow& options = Options();
    EXPECT_FLOAT_EQ(options.musicVolume->value(), 1);
    // A gain is the setup's base volume times the slider's value, so at 1 it equals the base. At
    // 0.25 the song gets a quarter of the base.
    EXPECT_FLOAT_EQ(AudioController::main->songSource->volume, Scenes::AudioSetup::musicVolume);
    // 0.25 and 0.5 have exact binary forms, so the stored texts can be compared literally.
    options.musicVolume->SetValue(0.25f);
    options.effectsVolume->SetValue(0.5f);
    EXPECT_EQ(engine::StoredSettings::Shared().GetString(DesktopSettings::musicVolumeKey), "0.25");
    EXPECT_EQ(engine::StoredSettings::Shared().GetString(DesktopSettings::effectsVolumeKey), "0.5");
    EXPECT_FLOAT_EQ(AudioController::main->songSource->volume, Scenes::AudioSetup::musicVolume * 0.25f);
    EXPECT_FLOAT_EQ(EffectsGain(), Scenes::AudioSetup::soundVolume * 0.5f);
    // All the queued players must be scaled, or an effect's loudness would depend on which player
    // happens to play it.
    for (const AudioController::AudioObject& player : AudioController::main->queue)
        EXPECT_FLOAT_EQ(player.source->volume, Scenes::AudioSetup::soundVolume * 0.5f);

    RestartApp();
    EXPECT_FLOAT_EQ(AudioController::main->songSource->volume, Scenes::AudioSetup::musicVolume * 0.25f);
    EXPECT_FLOAT_EQ(Options().effectsVolume->value(), 0.5f);
}

TEST_F(MenuOptions, TheSlidersShowTheDesktopSettingsAsTheyRead) {
    // One store for the volumes: what the desktop settings read is what the sliders show and
    // the gains get, odd stored values included.
    struct Case {
        const char* stored;
        float read;
    };
    StartMenu();
    // Values outside 0 to 1 are pulled to the nearer end: "2" reads as 1 and "-0.5" as 0. Text
    // that is not wholly a number, such as "0.3x", and "nan" read as the default 1 and not as a
    // partial value.
    for (auto [stored, read] : {Case{"0.3", 0.3f}, Case{"2", 1}, Case{"-0.5", 0}, Case{"nan", 1}, Case{"0.3x", 1}, Case{"", 1}}) {
        engine::StoredSettings::Shared().SetString(DesktopSettings::musicVolumeKey, stored);
        OptionsWindow& options = Options();
        EXPECT_FLOAT_EQ(options.musicVolume->value(), read) << '"' << stored << '"';
        // Closing the window and letting two steps pass makes the next round open it anew, after
        // the next value has been stored.
        options.Quit();
        Steps(2);
    }
    // Written straight to the store, past the slider, so that only the start of the app can carry
    // 0.4 into the gain.
    engine::StoredSettings::Shared().SetString(DesktopSettings::effectsVolumeKey, "0.4");
    RestartApp();
    EXPECT_FLOAT_EQ(EffectsGain(), Scenes::AudioSetup::soundVolume * 0.4f) << "applied at the start";
}

TEST_F(MenuOptions, TheFullScreenSwitchIsTheStoredWindowSetting) {
    StartMenu();
    OptionsWindow& options = Options();
    EXPECT_FALSE(options.fullscreen->isOn());
    Press("Full screen");
    EXPECT_TRUE(DesktopSettings::Shared().Fullscreen());
    options.Quit();
    Steps(2);
    // F11 stores the same setting: the switch shows it when the options open again.
    DesktopSettings::Shared().SetFullscreen(false);
    EXPECT_FALSE(Options().fullscreen->isOn());
}

TEST_F(MenuOptions, ResetPutsEverySettingBackToItsDefault) {
    StartMenu();
    OptionsWindow& options = Options();
    Press("Music");
    Press("Sound");
    Press("On-screen joystick");
    Press("Full screen");
    // Everything is first moved off its default, or the checks after the reset would pass without
    // it. Vsync is set directly instead of through a press.
    DesktopSettings::Shared().SetVsync(false);
    options.musicVolume->SetValue(0.1f);
    options.effectsVolume->SetValue(0.2f);
    Press("Reset to defaults");
    EXPECT_TRUE(Preference::Music());
    EXPECT_TRUE(Preference::Sound());
    EXPECT_EQ(Preference::Cell::Control(), 0);
    EXPECT_FLOAT_EQ(DesktopSettings::Shared().MusicVolume(), 1);
    EXPECT_FLOAT_EQ(DesktopSettings::Shared().EffectsVolume(), 1);
    EXPECT_FALSE(DesktopSettings::Shared().Fullscreen());
    EXPECT_TRUE(DesktopSettings::Shared().Vsync());
    // The window has stayed open, so these check that the reset also moves the controls already on
    // show, not just the stored values.
    EXPECT_TRUE(options.music->isOn() && options.sound->isOn() && !options.virtualJoystick->isOn() && !options.fullscreen->isOn());
    EXPECT_FLOAT_EQ(options.musicVolume->value(), 1);
    EXPECT_TRUE(AudioController::main->songSource->isPlaying());
    EXPECT_FALSE(AudioController::main->mutedSound);
    // The keys are listed.
    for (const OptionsWindow::KeyBinding& binding : OptionsWindow::keyBindings) EXPECT_NE(Shown(binding.keys), nullptr) << binding.keys;
}

}  // namespace
}  // namespace menutest
