/*
 * Builds two sets of swatches and turns taps on them into one chosen colour. On creation each
 * container's template is copied, the strip's copies are painted from HueStrip and the board's
 * copies are kept by row and column. A tap on the strip repaints the board through BoardColor; a
 * tap on the board quits the window with that swatch's colour. Colours are read from the graphic
 * at the moment of the tap, so the swatches themselves are the only record of what is on offer.
 */
#include "game/editor/color_palette.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace CreatureEditor {

namespace {
// The gap between two board swatches, in canvas units.
constexpr float boardGap = 4;

// The swatch template (the container's first child) copied `count` times; each copy's button
// calls `onTap` with its graphic. The template is destroyed afterwards.
template <class OnTap>
std::vector<engine::Graphic*> CopySwatches(engine::Transform& container, int count, OnTap onTap) {
    assert(container.childCount() > 0 && "a swatch container holds its swatch template first");
    engine::SceneObject& swatch = container.GetChild(0).sceneObject();
    std::vector<engine::Graphic*> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = engine::Instantiate(swatch, &container, false);
        copy.SetActive(true);
        auto* graphic = copy.GetComponent<engine::Graphic>();
        assert(graphic && "a swatch is a graphic");
        if (auto* button = copy.GetComponent<engine::Button>())
            button->onClick.AddListener([onTap, image = engine::Ref<engine::Graphic>(graphic)] {
                // The button's listener holds a Ref, so a tap does nothing once the graphic is
                // gone.
                if (image) onTap(*image);
            });
        made.push_back(graphic);
    }
    engine::DestroyImmediate(swatch);
    return made;
}
}  // namespace

std::vector<engine::Color32> ColorPalette::HueStrip(int colorAmount) {
    assert(colorAmount > 0);
    // Integer division: 10 swatches give s = 25, so a segment moves its channel by 250 and green
    // peaks at 250, not 255. Each channel goes up and down by the same amount, which keeps it
    // within 0 to 255 and ends the walk back at pure red.
    const int s = 255 / colorAmount;
    int rgb[3] = {255, 0, 0};
    // Each segment moves one channel: green up, red down, blue up, green down, red up, blue down.
    constexpr int channel[6] = {1, 0, 2, 1, 0, 2};
    constexpr int sign[6] = {+1, -1, +1, -1, +1, -1};
    std::vector<engine::Color32> strip;
    strip.reserve(static_cast<std::size_t>(6 * colorAmount));
    for (int segment = 0; segment < 6; ++segment)
        for (int k = 0; k < colorAmount; ++k) {
            strip.emplace_back(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                               static_cast<unsigned char>(rgb[2]), 255);
            rgb[channel[segment]] += sign[segment] * s;
        }
    return strip;
}

engine::Color ColorPalette::BoardColor(engine::Color c, int n, int row, int column) {
    assert(n >= 2);
    const float last = static_cast<float>(n - 1);
    // For red with n = 5, row 2 and column 2 give toWhite 0.5 and shade 0.5: red is 1 * 0.5 = 0.5,
    // green and blue are 0.5 * 0.5 = 0.25.
    const float toWhite = static_cast<float>(n - 1 - row) / last;
    const float shade = static_cast<float>(column) / last;
    auto channel = [&](float v) { return (v + (1 - v) * toWhite) * shade; };
    return {channel(c.r), channel(c.g), channel(c.b), 1};
}

void ColorPalette::OnCreate() {
    PrepareList();
    PrepareBoard();
}

void ColorPalette::PrepareList() {
    if (!list) return;
    const std::vector<engine::Color32> strip = HueStrip(colorAmount);
    const engine::Ref<ColorPalette> self(this);
    std::vector<engine::Graphic*> swatches = CopySwatches(*list, static_cast<int>(strip.size()),
        [self](engine::Graphic& image) { if (self) self->ChangeColor(image); });
    for (std::size_t i = 0; i < swatches.size(); ++i) swatches[i]->color = static_cast<engine::Color>(strip[i]);
}

void ColorPalette::PrepareBoard() {
    if (!board) return;
    const int n = colorAccuracy;
    if (auto* grid = board->sceneObject().GetComponent<engine::GridLayoutGroup>()) {
        const float width = board->sceneObject().GetComponent<engine::RectTransform>()->rect().width;
        // Taking one gap off every cell leaves room for the n - 1 gaps between them: width 200 and
        // n = 5 give cells of 36, and 5 * 36 + 4 * 4 = 196 fits.
        const float side = width / static_cast<float>(n) - boardGap;
        grid->cellSize = {side, side};
        grid->spacing = {boardGap, boardGap};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = n;
    }
    const engine::Ref<ColorPalette> self(this);
    std::vector<engine::Graphic*> swatches = CopySwatches(*board, n * n,
        [self](engine::Graphic& image) { if (self) self->PickColor(image); });
    // The copies come in one flat run, row after row: with n = 5, swatch 7 is row 1, column 2.
    colors.assign(static_cast<std::size_t>(n), {});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            colors[static_cast<std::size_t>(i)].emplace_back(swatches[static_cast<std::size_t>(i * n + j)]);
    // This has to follow the filling of `colors`, whose size ChangeColor takes as the board's
    // side.
    ChangeColor(engine::Color::red);
}

void ColorPalette::ChangeColor(engine::Color c) {
    const int n = static_cast<int>(colors.size());
    for (int i = 0; i < n; ++i)
        for (int j = 1; j < n; ++j)
            if (engine::Graphic* swatch = colors[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].get())
                swatch->color = BoardColor(c, n, i, j);
}

void ColorPalette::ChangeColor(engine::Graphic& image) { ChangeColor(image.color); }

// The result must hold exactly an engine::Color, since ColorsPicker reads it with an any_cast to
// that type.
void ColorPalette::PickColor(engine::Graphic& image) { Quit(std::any(image.color)); }

}  // namespace CreatureEditor
