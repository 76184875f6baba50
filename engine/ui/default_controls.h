#pragma once
// DefaultControls: builds the standard object trees of the controls with the engine's plain
// look, ready to be restyled. Every created object has a RectTransform; sizes are in canvas
// units. Names of the parts ("Text", "Background", "Fill", "Handle", "Checkmark", "Label",
// "Placeholder") let builders find and restyle them.
//
// `look` is what the controls are built with; a game sets it once from its own skin. With a
// corner sprite (a white disc, its alpha the coverage) the parts are drawn nine-sliced over it
// with their corner radius: slider tracks, fills and handles become pills and circles.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/selectable.h"

namespace engine {

class Transform;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class Dropdown;
class InputField;
class Texture;

class DefaultControls {
public:
    struct Look {
        // --- colours ---
        Color panel{0.08f, 0.16f, 0.24f, 0.92f};
        Color button{0.16f, 0.50f, 0.72f, 1};
        Color buttonText = Color::white;
        Color field{0.96f, 0.97f, 0.98f, 1};  // input fields and the closed drop-down
        Color fieldText{0.10f, 0.12f, 0.14f, 1};
        Color placeholderText{0.55f, 0.58f, 0.62f, 1};
        Color accent{0.20f, 0.72f, 0.82f, 1};  // a toggle's check and a slider's fill
        Color track{0.30f, 0.36f, 0.42f, 1};   // a slider's groove
        Color handle{0.96f, 0.97f, 0.98f, 1};  // a slider's knob
        Color toggleBox{0.96f, 0.97f, 0.98f, 1};
        Color label = Color::white;
        // The opened list of a drop-down: its back, its items and the chosen item.
        Color list{0.97f, 0.97f, 0.97f, 1};
        Color listItem{0.97f, 0.97f, 0.97f, 1};
        Color selectedItem{0.80f, 0.90f, 1.0f, 1};
        // The state tints of every control.
        Selectable::ColorBlock colors;

        // --- shapes ---
        std::shared_ptr<Texture> cornerSprite;  // none: square parts
        float panelRadius = 0, buttonRadius = 0, fieldRadius = 0;

        // --- text ---
        float fontSize = 36;
        Font::Style buttonFontStyle = Font::Style::Normal;
    };
    static Look look;

    static Canvas& CreateCanvas(std::string name = "Canvas",
                                Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay);
    static RectTransform& CreateRect(Transform& parent, std::string name, Vector2 size = {100, 100});
    static Image& CreateImage(Transform& parent, std::string name = "Image", Color color = Color::white,
                              Vector2 size = {100, 100});
    static Image& CreatePanel(Transform& parent, Vector2 size = {800, 600});
    static Text& CreateText(Transform& parent, std::string text, float fontSize = 36, Vector2 size = {400, 60});
    static Button& CreateButton(Transform& parent, std::string label, Vector2 size = {320, 80});
    static Toggle& CreateToggle(Transform& parent, std::string label, Vector2 size = {400, 60});
    static Slider& CreateSlider(Transform& parent, Vector2 size = {400, 40});
    static Dropdown& CreateDropdown(Transform& parent, const std::vector<std::string>& options,
                                    Vector2 size = {400, 70});
    static InputField& CreateInputField(Transform& parent, std::string placeholder, Vector2 size = {400, 70});
};

}  // namespace engine
