#pragma once
// UpgradeProperty: what an interactive body part is, as flags.

namespace Stage::Cell {

enum class UpgradeProperty : int { None = 0, Sharp = 1 };

inline UpgradeProperty operator&(UpgradeProperty a, UpgradeProperty b) {
    return static_cast<UpgradeProperty>(static_cast<int>(a) & static_cast<int>(b));
}
inline UpgradeProperty operator|(UpgradeProperty a, UpgradeProperty b) {
    return static_cast<UpgradeProperty>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace Stage::Cell
