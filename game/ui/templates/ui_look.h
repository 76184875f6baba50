#pragma once
// The game's UI look: a calm sea palette, soft rounded panels and DejaVu text, and the small
// builders every template and screen makes its parts with. Sizes are canvas units on the
// 1920 × 1080 reference canvas.

#include <string>

#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}

namespace UiTemplates {

class RoundedImage;
class SoftPanel;

struct Look {
    // --- colours ---
    engine::Color abyss{0.020f, 0.086f, 0.133f, 1};        // the deepest background
    engine::Color shallows{0.055f, 0.247f, 0.318f, 1};     // the lighter background
    engine::Color panel{0.051f, 0.176f, 0.239f, 1};        // windows and dialogs
    engine::Color panelRim{0.310f, 0.749f, 0.769f, 0.55f}; // the thin light edge of a panel
    engine::Color card{0.086f, 0.275f, 0.341f, 1};         // items inside a panel
    engine::Color button{0.118f, 0.533f, 0.596f, 1};       // the main action
    engine::Color quietButton{0.176f, 0.318f, 0.376f, 1};  // secondary actions
    engine::Color warmButton{0.878f, 0.478f, 0.373f, 1};   // cancelling, going back
    engine::Color accent{0.392f, 0.863f, 0.800f, 1};       // fills and highlights
    engine::Color track{0.024f, 0.110f, 0.153f, 1};        // behind a fill
    engine::Color text{0.910f, 0.965f, 0.957f, 1};
    engine::Color mutedText{0.608f, 0.773f, 0.788f, 1};
    engine::Color shade{0.008f, 0.043f, 0.071f, 0.62f};    // the blocker behind popups
    engine::Color toast{0.086f, 0.259f, 0.314f, 0.97f};
    engine::Color shadow{0.0f, 0.02f, 0.04f, 0.35f};

    // --- shapes ---
    float panelRadius = 28;
    float buttonRadius = 22;
    float rim = 3;            // width of a panel's light edge
    float shadowOffset = 12;  // how far a panel's shadow falls below it
    float shadowSpread = 10;

    // --- text ---
    float titleSize = 54;
    float bodySize = 38;
    float buttonTextSize = 36;
    float smallSize = 28;
};

// The one look of the game's UI.
const Look& look();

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
engine::Text& Label(engine::Transform& parent, std::string text, engine::Vector2 size, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Font::Style style = engine::Font::Style::Normal);
// A rounded button with a centred label; its colour dims when pressed and when switched off.
engine::Button& RoundedButton(engine::Transform& parent, std::string label, engine::Vector2 size,
                              engine::Color color);

}  // namespace UiTemplates
