#pragma once
// The toast: a dark rounded pill near the bottom of the screen, on a canvas above everything
// (the blocker layer included). It never catches touches.

class Toast;

namespace UiTemplates {

inline constexpr int toastSortingOrder = 200;

Toast& BuildToast();

}  // namespace UiTemplates
