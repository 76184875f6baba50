/*
 * Holds one 32-bit row per layer with a set bit for each layer it ignores, so a zeroed table lets
 * all pairs collide. SetIgnored writes both rows, which lets Collide read just one.
 */
#pragma once
// Which pairs of layers (0..31) collide; every pair does until told otherwise.

#include <array>
#include <cstdint>

namespace engine::detail {

class LayerMatrix {
public:
    static constexpr int layerCount = 32;

    bool Collide(int a, int b) const {
        // Checking first keeps the index and the shift in range.
        if (!Valid(a) || !Valid(b)) return true;
        return (ignored_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
    }
    void SetIgnored(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) return;
        auto set = [ignore](std::uint32_t& row, int bit) { row = ignore ? row | (1u << bit) : row & ~(1u << bit); };
        set(ignored_[static_cast<std::size_t>(a)], b);
        set(ignored_[static_cast<std::size_t>(b)], a);
    }
    static bool Valid(int layer) { return layer >= 0 && layer < layerCount; }

private:
    std::array<std::uint32_t, layerCount> ignored_{};
};

}  // namespace engine::detail
