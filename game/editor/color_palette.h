#pragma once
// CreatureEditor::ColorPalette: the popup where a colour slot's new colour is chosen. A hue
// strip runs once round the colour wheel (red, yellow, green, cyan, blue, magenta and back) in
// six segments of `colorAmount` swatches; tapping one fills the square board with that hue's
// tints and shades: row 0 runs toward white, the last row toward the pure hue, and each row
// darkens toward its first column. Tapping a board swatch closes the palette with its colour.
//
// `list` and `board` each hold one swatch (a graphic with a button) as their first child: the
// template the swatches are copied from, destroyed once they are made.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/ui/window.h"

namespace engine {
class Graphic;
class Transform;
}

namespace CreatureEditor {

class ColorPalette : public Window {
    ENGINE_COMPONENT(ColorPalette)

    Attribute Attributes() const override { return Attribute::Popup; }
    void OnCreate() override;

    // --- the colour maths ---
    // The hue strip's colours, segment after segment, each shown before its step.
    static std::vector<engine::Color32> HueStrip(int colorAmount);
    // The colour of board swatch (row, column) for the hue c on a board of side n; column 0 is
    // not recoloured by ChangeColor.
    static engine::Color BoardColor(engine::Color c, int n, int row, int column);

    // --- the swatches' buttons ---
    // Recolours the board for the hue c.
    void ChangeColor(engine::Color c);
    // A hue strip swatch: the board takes its colour.
    void ChangeColor(engine::Graphic& image);
    // A board swatch: closes the palette with its colour.
    void PickColor(engine::Graphic& image);

public:
    // Swatches per hue segment; the strip has six segments.
    std::uint8_t colorAmount = 10;
    // The side of the square board, in swatches (at least 2).
    std::uint8_t colorAccuracy = 5;
    engine::Ref<engine::Transform> board, list;
    // The board's swatches, row by column.
    std::vector<std::vector<engine::Ref<engine::Graphic>>> colors;

private:
    void PrepareList();
    void PrepareBoard();
};

}  // namespace CreatureEditor
