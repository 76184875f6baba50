#pragma once
// The ui-test scene: one of each user-interface control, working, on a screen canvas laid out
// on the 1920 × 1080 reference size, for trying the controls with the mouse and for the
// screenshot check. Six cards on a deep-water gradient:
//
//   Image and text       a textured image ("CellImage"), a plain one in the skin's sand
//                        ("SandSwatch"), the label
//                        "Żółw" ("AccentLabel") and a wrapping paragraph ("Paragraph")
//   Button and toggles   "PressButton" counts its clicks in "ClickCount" ("Clicks: N");
//                        "LightsToggle" starts on, "BubblesToggle" off
//   Sliders              "DepthSlider" (whole numbers 0 … 10, at 7, told in "DepthLabel") and
//                        "LightSlider" (0 … 1, at 0.25, told in "LightLabel")
//   Drop-downs           "ReefDropdown" closed on its first option, "OpenDropdown" opened on
//                        its second (its list "Dropdown List" hangs below it)
//   Text input           "NameField" holding "Sea salt", echoed in "NameEcho"; the masked
//                        "PasswordField" holding "secret"
//   Grid and fading      "Grid": eight cells ("Cell 0" …) in four fixed columns; "FadedGroup":
//                        a panel in the skin's foam text colour ("FadedPanel") with a label in
//                        its panel colour ("FadedText") at half alpha, over the card and over
//                        a bar in its warm coral ("Beneath") in its lower part
//
// Every card is a panel of the game's skin named after its place ("CardImage", "CardButton",
// "CardSlider", "CardDropdown", "CardInput", "CardGrid"). Every colour and text size comes
// from the skin (UiTemplates::look()); the controls wear it through engine::DefaultControls,
// so whoever builds the scene hands the skin over first (UiTemplates::ApplyToDefaultControls).

#include "engine/math/math.h"

namespace engine {
class SceneManager;
}

namespace Scenes::UiTest {

inline constexpr int sceneIndex = 101;
inline constexpr const char* sceneName = "ui-test";

// Alpha of the fading group.
inline constexpr float fadedAlpha = 0.5f;

// Registers the scene with the engine's scene manager.
void Register(engine::SceneManager& scenes);
// Builds the scene's objects in the current world.
void Build();
// The colour of grid cell `index` (0 … 7): from the skin's teal through its aqua to its sand.
engine::Color CellColor(int index);

}  // namespace Scenes::UiTest
