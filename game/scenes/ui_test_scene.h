#pragma once
// The ui-test scene: one of each user-interface control, working, on a screen canvas laid out
// on the 1920 × 1080 reference size, for trying the controls with the mouse and for the
// screenshot check. Six cards on a deep-water gradient:
//
//   Image and text       a textured image ("CellImage"), a plain one ("SandSwatch"), the label
//                        "Błąd" ("ErrorLabel") and a wrapping paragraph ("Paragraph")
//   Button and toggles   "PressButton" counts its clicks in "ClickCount" ("Clicks: N");
//                        "LightsToggle" starts on, "BubblesToggle" off
//   Sliders              "DepthSlider" (whole numbers 0 … 10, at 7, told in "DepthLabel") and
//                        "LightSlider" (0 … 1, at 0.25, told in "LightLabel")
//   Drop-downs           "ReefDropdown" closed on its first option, "OpenDropdown" opened on
//                        its second (its list "Dropdown List" hangs below it)
//   Text input           "NameField" holding "Sea salt", echoed in "NameEcho"; the masked
//                        "PasswordField" holding "secret"
//   Grid and fading      "Grid": eight cells ("Cell 0" …) in four fixed columns; "FadedGroup":
//                        a pale panel ("FadedPanel") with a label ("FadedText") at half
//                        alpha, over the card and over a coral bar ("Beneath") in its lower part
//
// Every card is an opaque panel named after its place ("CardImage", "CardButton", "CardSlider",
// "CardDropdown", "CardInput", "CardGrid"); the colours are in Palette below.

#include "engine/math/math.h"

namespace engine {
class SceneManager;
}

namespace Scenes::UiTest {

inline constexpr int sceneIndex = 101;
inline constexpr const char* sceneName = "ui-test";

namespace Palette {
inline constexpr engine::Color deepWater{0.020f, 0.075f, 0.125f};   // the gradient's bottom
inline constexpr engine::Color shallowWater{0.075f, 0.275f, 0.365f};  // the gradient's top
inline constexpr engine::Color card{0.055f, 0.175f, 0.245f};
inline constexpr engine::Color cardTitle{0.600f, 0.890f, 0.830f};  // seafoam
inline constexpr engine::Color text{0.900f, 0.960f, 0.975f};       // foam
inline constexpr engine::Color button{0.125f, 0.455f, 0.580f};
inline constexpr engine::Color accent{0.300f, 0.790f, 0.800f};
inline constexpr engine::Color track{0.150f, 0.300f, 0.370f};
inline constexpr engine::Color field{0.880f, 0.945f, 0.955f};
inline constexpr engine::Color fieldText{0.050f, 0.150f, 0.210f};
inline constexpr engine::Color placeholder{0.450f, 0.560f, 0.600f};
inline constexpr engine::Color sand{0.930f, 0.850f, 0.660f};
inline constexpr engine::Color coral{0.960f, 0.530f, 0.430f};
inline constexpr engine::Color listItem{0.800f, 0.910f, 0.925f};
inline constexpr engine::Color selectedItem{0.560f, 0.860f, 0.850f};
}  // namespace Palette

// Alpha of the fading group.
inline constexpr float fadedAlpha = 0.5f;

// Registers the scene with the engine's scene manager.
void Register(engine::SceneManager& scenes);
// Builds the scene's objects in the current world.
void Build();
// The colour of grid cell `index` (0 … 7): from the deep teal through aqua to sand.
engine::Color CellColor(int index);

}  // namespace Scenes::UiTest
