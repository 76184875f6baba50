/*
 * Reads, writes and applies the two volumes, which are kept as short texts in the stored settings.
 * Set stores before it calls Apply, since Apply reads both volumes back.
 */
#include "game/menu/volume_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/storage/stored_settings.h"
#include "game/audio/audio_controller.h"
#include "game/scenes/audio_setup.h"

namespace MainMenu {

namespace {
constexpr std::size_t maxVolumeText = 32;
}

float VolumeSettings::Get(std::string_view key) {
    std::optional<std::string> text;
    try {
        text = engine::StoredSettings::Shared().GetString(key, maxVolumeText);
    } catch (const engine::StoredValueTooLargeError&) {
        return defaultVolume;
    }
    if (!text) return defaultVolume;
    float value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: "0.5" is taken, "0.5x" and "1.5" give the default.
    // from_chars also accepts "nan" and "inf", hence isfinite.
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value) || value < 0 || value > 1)
        return defaultVolume;
    return value;
}

void VolumeSettings::Set(std::string_view key, float value) {
    // NaN would pass through std::clamp unchanged, so it is caught first. 1.7 becomes 1, and
    // 0.12345 is stored as 0.123.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : defaultVolume;
    char text[maxVolumeText];
    const int length = std::snprintf(text, sizeof text, "%.3g", static_cast<double>(value));
    engine::StoredSettings::Shared().SetString(key, std::string_view(text, static_cast<std::size_t>(length)));
    Apply();
}

void VolumeSettings::Apply() {
    if (AudioController::main) Apply(*AudioController::main);
}

void VolumeSettings::Apply(AudioController& controller) { Scenes::AudioSetup::ApplyVolumes(controller, Music(), Effects()); }

}  // namespace MainMenu
