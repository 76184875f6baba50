#pragma once
// The clip ids of the cell stage's sounds: indexes into its soundtrack's `sounds`.

#include <cstdint>

namespace Stage::Cell {

struct ClipId {
    static constexpr std::uint8_t bubble = 0;
    static constexpr std::uint8_t playerEat = 1;
    static constexpr std::uint8_t enemyEat = 2;
    static constexpr std::uint8_t electro = 3;
};

}  // namespace Stage::Cell
