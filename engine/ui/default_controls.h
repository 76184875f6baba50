#pragma once
// DefaultControls: builds the standard object trees of the controls with the engine's plain
// look, ready to be restyled. Every created object has a RectTransform; sizes are in canvas
// units. Names of the parts ("Text", "Background", "Fill", "Handle", "Checkmark", "Label",
// "Placeholder") let builders find and restyle them.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/canvas.h"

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

class DefaultControls {
public:
    struct Look {
        Color panel{0.08f, 0.16f, 0.24f, 0.92f};
        Color button{0.16f, 0.50f, 0.72f, 1};
        Color buttonText = Color::white;
        Color field{0.96f, 0.97f, 0.98f, 1};
        Color fieldText{0.10f, 0.12f, 0.14f, 1};
        Color placeholderText{0.55f, 0.58f, 0.62f, 1};
        Color accent{0.20f, 0.72f, 0.82f, 1};
        Color track{0.30f, 0.36f, 0.42f, 1};
        Color label = Color::white;
        float fontSize = 36;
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
