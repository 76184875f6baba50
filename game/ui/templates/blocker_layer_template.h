#pragma once
// The blocker layer: a canvas above every screen's canvas with a full-screen shade that dims
// the screen and catches every touch outside the popup on it. Hidden until a popup opens.

class BlockerWindow;

namespace UiTemplates {

inline constexpr int blockerSortingOrder = 100;

BlockerWindow& BuildBlockerLayer();

}  // namespace UiTemplates
