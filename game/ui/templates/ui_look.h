#pragma once
// The game's UI skin: a calm sea palette, soft rounded shapes, one scale of text sizes and the
// icons, with the small builders every template and screen makes its parts with. Sizes are
// canvas units on the 1920 × 1080 reference canvas.
//
// A scene builder takes every colour and size from `look()` and builds with the builders
// below; controls it makes with engine::DefaultControls wear the same skin once
// ApplyToDefaultControls() has handed it over (the game does that once at its start).

#include <cmath>
#include <string>

#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text_anchor.h"
#include "game/ui/templates/icon_image.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}

namespace UiTemplates {

class RoundedImage;
class SoftPanel;

// A step of the text scale: `steps` steps of √1.2 above (or below) `base`; two steps make
// ×1.2, so sizes keep one ratio however many there are.
inline float TextStep(float base, int steps) { return base * std::pow(1.2f, static_cast<float>(steps) * 0.5f); }

struct Look {
    // --- the sea behind everything ---
    engine::Color abyss{0.020f, 0.086f, 0.133f, 1};     // the deepest background
    engine::Color shallows{0.055f, 0.247f, 0.318f, 1};  // the lighter background, towards the surface

    // --- surfaces ---
    engine::Color panel{0.051f, 0.176f, 0.239f, 1};         // windows, dialogs and a screen's sections
    engine::Color panelRim{0.310f, 0.749f, 0.769f, 0.55f};  // the thin light edge of a panel
    engine::Color card{0.086f, 0.275f, 0.341f, 1};          // items inside a panel
    engine::Color shade{0.008f, 0.043f, 0.071f, 0.62f};     // the blocker behind popups
    engine::Color toast{0.086f, 0.259f, 0.314f, 0.97f};
    engine::Color toastRim{0.392f, 0.863f, 0.800f, 0.6f};
    engine::Color shadow{0.0f, 0.02f, 0.04f, 0.35f};

    // --- buttons ---
    engine::Color button{0.118f, 0.533f, 0.596f, 1};       // the main action
    engine::Color quietButton{0.176f, 0.318f, 0.376f, 1};  // secondary actions
    engine::Color warmButton{0.878f, 0.478f, 0.373f, 1};   // cancelling, going back; the warm coral
    engine::Color buttonText{0.910f, 0.965f, 0.957f, 1};
    // Multiplied into a control's colour while the pointer is over it, while it is pressed,
    // and while it is switched off.
    engine::Color hoverTint{1.12f, 1.12f, 1.12f, 1};
    engine::Color pressedTint{0.78f, 0.84f, 0.86f, 1};
    engine::Color disabledTint{0.55f, 0.62f, 0.66f, 0.45f};

    // --- text ---
    engine::Color text{0.910f, 0.965f, 0.957f, 1};       // foam
    engine::Color mutedText{0.608f, 0.773f, 0.788f, 1};  // explanations, status lines
    engine::Color heading{0.600f, 0.890f, 0.830f, 1};    // seafoam: section headings

    // --- fields, sliders, toggles, drop-downs ---
    engine::Color accent{0.392f, 0.863f, 0.800f, 1};  // fills, checks and highlights
    engine::Color track{0.024f, 0.110f, 0.153f, 1};   // behind a fill: progress bars, slider grooves
    engine::Color field{0.027f, 0.118f, 0.165f, 1};   // input fields, closed drop-downs, toggle boxes
    engine::Color fieldText{0.910f, 0.965f, 0.957f, 1};
    engine::Color placeholder{0.392f, 0.529f, 0.561f, 1};
    engine::Color handle{0.910f, 0.965f, 0.957f, 1};  // a slider's knob
    engine::Color list{0.024f, 0.110f, 0.153f, 1};    // an opened drop-down's list
    engine::Color listItem{0.086f, 0.275f, 0.341f, 1};
    engine::Color selectedItem{0.118f, 0.533f, 0.596f, 1};

    // --- highlights ---
    engine::Color icon{0.910f, 0.965f, 0.957f, 1};
    engine::Color sand{0.930f, 0.850f, 0.660f, 1};  // warm pale highlights: rewards, DNA points

    // --- shapes ---
    float panelRadius = 28;
    float cardRadius = 22;
    float buttonRadius = 22;
    float fieldRadius = 14;
    float rim = 3;            // width of a panel's light edge
    float shadowOffset = 12;  // how far a panel's shadow falls below it
    float shadowSpread = 10;  // how far its edge blurs out

    // --- text sizes: one scale, in steps from the body size ---
    float bodySize = 38;
    float displaySize = TextStep(bodySize, 9);     // one big word or number
    float titleSize = TextStep(bodySize, 4);       // window titles
    float headingSize = TextStep(bodySize, 2);     // screen and section headings
    float buttonTextSize = TextStep(bodySize, -1);  // buttons and the controls' own text
    float labelSize = TextStep(bodySize, -2);      // labels beside controls, card titles
    float smallSize = TextStep(bodySize, -3);      // status lines, item captions
    float captionSize = TextStep(bodySize, -4);    // hints and fine print
    // Buttons' labels stand apart from the text around them.
    engine::Font::Style buttonTextStyle = engine::Font::Style::Bold;
};

// The one look of the game's UI.
const Look& look();

// Hands the skin to engine::DefaultControls: every control it builds afterwards takes its
// colours, rounded shapes, state tints and text size from `skin`.
void ApplyToDefaultControls(const Look& skin = look());

// --- builders ---
// A screen canvas at the reference size, drawn above the canvases with lower orders.
engine::Canvas& OverlayCanvas(std::string name, int sortingOrder);
// A rectangle with no graphic, centred in its parent.
engine::RectTransform& Area(engine::Transform& parent, std::string name, engine::Vector2 size);
// A rounded shape of one colour.
RoundedImage& Rounded(engine::Transform& parent, std::string name, engine::Vector2 size, engine::Color color,
                      float radius);
// A panel of windows and dialogs: rounded, with a light rim and a soft shadow.
SoftPanel& Panel(engine::Transform& parent, std::string name, engine::Vector2 size);
// A label in the skin's text colour.
engine::Text& Label(engine::Transform& parent, std::string text, engine::Vector2 size, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Font::Style style = engine::Font::Style::Normal);
// A rounded button with a centred label; its colour brightens under the pointer and dims when
// pressed and when switched off.
engine::Button& RoundedButton(engine::Transform& parent, std::string label, engine::Vector2 size,
                              engine::Color color);
// A square icon of side `size` in the skin's icon colour; it catches no pointers.
IconImage& Icon(engine::Transform& parent, IconKind kind, float size);
// A round button of diameter `size` with an icon in its middle.
engine::Button& IconButton(engine::Transform& parent, IconKind kind, float size, engine::Color color);

}  // namespace UiTemplates
