#pragma once
// GraphicQualityLevel: the quality level (0 to 2) of the meshes and textures of the next creature
// built, with a one-shot offset that the next build consumes.

#include <cstdint>

struct GraphicQualityLevel {
    static constexpr std::int8_t amount = 3;
    static inline std::int8_t current = 1;
    static inline std::int8_t difference = 0;

    // current + the offset, clamped to 0..2; the offset is reset to 0.
    static int Value();
    static void SetDifference(int d) { difference = static_cast<std::int8_t>(d); }
};
