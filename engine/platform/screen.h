#pragma once
// The size and density of the screen the game draws to. The window sets it; without a window
// it keeps the headless default of 1920 × 1080 at 96 dpi.

namespace engine {

struct Screen {
    static inline constexpr int headlessWidth = 1920;
    static inline constexpr int headlessHeight = 1080;
    static inline constexpr float headlessDpi = 96.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch; 0 when the platform cannot tell.
    static float dpi() { return dpi_; }
    static void Set(int width, int height, float dpi) {
        width_ = width;
        height_ = height;
        dpi_ = dpi;
    }
    static void ResetToHeadless() { Set(headlessWidth, headlessHeight, headlessDpi); }

private:
    static inline int width_ = headlessWidth;
    static inline int height_ = headlessHeight;
    static inline float dpi_ = headlessDpi;
};

}  // namespace engine
