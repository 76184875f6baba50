/*
 * Keeps the player's volumes and switches in a StoredSettings object and passes the two window
 * switches on to the shown window. Nothing is cached here: each getter asks the store again, so
 * separate objects over one store agree. Setters store first and touch the window second, so a
 * choice made with no window shown is kept as well.
 */
#include "engine/platform/desktop_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/window.h"
#include "engine/storage/stored_settings.h"

namespace engine {

namespace {
// A volume is a short decimal number; anything longer is not one.
constexpr std::size_t maxVolumeText = 32;

// The window the player sees, if one is open.
Window* ShownWindow() {
    Window* window = Window::current();
    return window && !window->hidden() ? window : nullptr;
}
}

// Only the address is kept, so the store must outlive this object.
DesktopSettings::DesktopSettings(StoredSettings& store) : store_(&store) {}

DesktopSettings DesktopSettings::Shared() { return DesktopSettings(StoredSettings::Shared()); }

float DesktopSettings::Volume(std::string_view key) const {
    std::optional<std::string> text;
    try {
        text = store_->GetString(key, maxVolumeText);
    } catch (const StoredValueTooLargeError&) {
        return defaultVolume;
    }
    if (!text) return defaultVolume;
    float value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    // The whole text must be one finite number: "0.5x" stops early and "inf" parses but is not
    // finite, so both give the default, while "1.7" passes and is clamped to 1.
    if (error != std::errc() || at != end || !std::isfinite(value)) return defaultVolume;
    return std::clamp(value, 0.0f, 1.0f);
}

void DesktopSettings::SetVolume(std::string_view key, float value) {
    // Comes before the clamp, which would let NaN through; minus infinity also becomes the default
    // 1, not 0.
    if (!std::isfinite(value)) value = defaultVolume;
    value = std::clamp(value, 0.0f, 1.0f);
    char text[maxVolumeText];
    // Writes the shortest text that reads back as the same float, independent of the locale.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    store_->SetString(key, std::string_view(text, static_cast<std::size_t>(end - text)));
}

bool DesktopSettings::Switch(std::string_view key, bool fallback) const {
    const std::optional<int> value = store_->GetInt(key);
    if (!value || (*value != 0 && *value != 1)) return fallback;
    return *value == 1;
}

void DesktopSettings::SetSwitch(std::string_view key, bool value) { store_->SetInt(key, value ? 1 : 0); }

void DesktopSettings::SetFullscreen(bool value) {
    SetSwitch(fullscreenKey, value);
    if (Window* window = ShownWindow(); window && window->fullscreen() != value) window->SetFullscreen(value);
}

void DesktopSettings::SetVsync(bool value) {
    SetSwitch(vsyncKey, value);
    if (Window* window = ShownWindow(); window && window->vsync() != value) window->SetVsync(value);
}

void DesktopSettings::ResetToDefaults() {
    for (std::string_view key : {musicVolumeKey, effectsVolumeKey, fullscreenKey, vsyncKey}) store_->DeleteKey(key);
    if (Window* window = ShownWindow()) {
        window->SetFullscreen(defaultFullscreen);
        window->SetVsync(defaultVsync);
    }
}

}  // namespace engine
