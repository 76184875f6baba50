// The desktop settings in a store of their own: defaults, what unreadable stored values read
// as, clamping on write, keeping between runs (a reopened store) and the reset to defaults.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/desktop_settings.h"
#include "engine/storage/stored_settings.h"

using engine::DesktopSettings;
using engine::StoredSettings;

namespace {

// Gives each test a store in a directory named after the process id, so that test processes
// running side by side do not share a file.
class DesktopSettingsTest : public ::testing::Test {
protected:
    DesktopSettingsTest()
        : file(std::filesystem::temp_directory_path() / ("plankton-settings-" + std::to_string(::getpid())) / "settings.sqlite"),
          store(std::make_unique<StoredSettings>(file)) {}
    ~DesktopSettingsTest() override {
        // The store is closed before its directory is deleted from under it.
        store.reset();
        std::filesystem::remove_all(file.parent_path());
    }
    // Makes a new object on each call, so a test that replaces the store goes on with the one now
    // open.
    DesktopSettings Settings() { return DesktopSettings(*store); }

    // Must stay declared before the store: members are initialised in this order, and the store is
    // opened with this path.
    std::filesystem::path file;
    std::unique_ptr<StoredSettings> store;
};

TEST_F(DesktopSettingsTest, AFreshStoreReadsTheDefaults) {
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 1);
    EXPECT_FLOAT_EQ(Settings().EffectsVolume(), 1);
    EXPECT_FALSE(Settings().Fullscreen());
    EXPECT_TRUE(Settings().Vsync());
}

TEST_F(DesktopSettingsTest, UnreadableVolumesReadAsTheDefaultAndOutOfRangeOnesAsTheNearest) {
    struct Case {
        const char* stored;
        float read;
    };
    // The default and the upper limit are both 1, so "-2" reading as 0 is the case that tells
    // clamping from falling back. Trailing text as in "0.5x" rejects the whole value.
    for (auto [stored, read] : {Case{"0.25", 0.25f}, Case{"0", 0}, Case{"1.5", 1}, Case{"-2", 0}, Case{"abc", 1},
                                Case{"0.5x", 1}, Case{"", 1}, Case{"nan", 1}, Case{"inf", 1},
                                Case{"0.10000000000000000000000000000000001", 1}}) {
        store->SetString(DesktopSettings::musicVolumeKey, stored);
        EXPECT_FLOAT_EQ(Settings().MusicVolume(), read) << '"' << stored << '"';
    }
    // 0 would be a valid volume, so reading 1 shows that the stored type is what counts.
    store->SetInt(DesktopSettings::effectsVolumeKey, 0);
    EXPECT_FLOAT_EQ(Settings().EffectsVolume(), 1) << "an integer is not a volume";
}

TEST_F(DesktopSettingsTest, SwitchesReadOnlyZeroAndOne) {
    struct Case {
        int stored;
        bool fullscreen, vsync;
    };
    // 7 and -1 are not taken as true: each switch falls back to its own default, off for
    // fullscreen and on for vsync.
    for (auto [stored, fullscreen, vsync] : {Case{1, true, true}, Case{0, false, false}, Case{7, false, true}, Case{-1, false, true}}) {
        store->SetInt(DesktopSettings::fullscreenKey, stored);
        store->SetInt(DesktopSettings::vsyncKey, stored);
        EXPECT_EQ(Settings().Fullscreen(), fullscreen) << stored;
        EXPECT_EQ(Settings().Vsync(), vsync) << stored;
    }
    store->SetString(DesktopSettings::vsyncKey, "0");
    EXPECT_TRUE(Settings().Vsync()) << "text is not a switch";
}

TEST_F(DesktopSettingsTest, WritesAreClampedAndKeptAcrossRunsUntilTheReset) {
    Settings().SetMusicVolume(0.3f);
    Settings().SetEffectsVolume(2);
    Settings().SetFullscreen(true);
    Settings().SetVsync(false);
    store->SetInt("b0", 3);  // another setting, which the reset leaves alone

    // The new store is constructed before the assignment destroys the old one, so for a moment
    // both have the file open.
    store = std::make_unique<StoredSettings>(file);
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Settings().EffectsVolume(), 1);
    EXPECT_TRUE(Settings().Fullscreen());
    EXPECT_FALSE(Settings().Vsync());

    Settings().ResetToDefaults();
    // The reset removes the keys instead of writing defaults. For the effects volume this check is
    // the telling one, as it already read 1 before the reset.
    for (auto key : {DesktopSettings::musicVolumeKey, DesktopSettings::effectsVolumeKey, DesktopSettings::fullscreenKey,
                     DesktopSettings::vsyncKey})
        EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 1);
    EXPECT_FALSE(Settings().Fullscreen());
    EXPECT_TRUE(Settings().Vsync());
    EXPECT_EQ(store->GetInt("b0"), 3);
}

}  // namespace
