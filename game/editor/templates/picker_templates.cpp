/*
 * Builds the colour palette and the pattern list as inactive trees of UI objects. The palette
 * builder makes only the frame: a board and a strip, each holding a single hidden swatch, and it
 * gives both containers and the palette's dimensions to the ColorPalette component. The pattern
 * list is complete when built: its builder works out columns and rows from the width, then makes a
 * card per pattern with a preview computed pixel by pixel.
 */
#include "game/editor/templates/picker_templates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/creature/texture_builder.h"
#include "game/editor/category_picker.h"
#include "game/editor/color_palette.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/soft_panel.h"
#include "game/editor/templates/placing.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

using Placing::Pin;
using Placing::RectOf;

namespace {
constexpr engine::Vector2 palettePanelSize{900, 1000};
constexpr float boardSide = 640;
constexpr engine::Vector2 stripSize{780, 88};
// The palette's make-up: six hue segments of ten swatches, a board of eight by eight.
constexpr std::uint8_t paletteColorAmount = 10;
constexpr std::uint8_t paletteColorAccuracy = 8;

constexpr float itemSize = 112;
constexpr float itemGap = 14;
// A preview is 64 x 64, so a pattern costs 4096 mixes however large its mask is.
constexpr int previewPixels = 64;


// A swatch template: a plain square with a button, the first child of its container. The
// board's first column keeps the template's colour, black, where its rows darken to.
void SwatchTemplate(engine::Transform& container) {
    engine::Image& swatch = engine::DefaultControls::CreateImage(container, "Swatch", engine::Color::black);
    auto& button = swatch.sceneObject().AddComponent<engine::Button>();
    button.targetGraphic = &swatch;
    button.colors = engine::DefaultControls::look.colors;
    // Hidden, since it is there to be copied and not to be seen.
    swatch.sceneObject().SetActive(false);
}

// The pattern mask painted over a plain primary body in the default colours, shrunk to a
// small square: what the pattern looks like on a creature.
std::shared_ptr<engine::Texture> Preview(const engine::Texture& pattern) {
    // Fixed colours, so the previews do not follow the colours chosen for the creature.
    const engine::Color primary(engine::Color32(255, 0, 0, 255));
    const engine::Color secondary(engine::Color32(255, 235, 4, 255));
    const engine::Color plainBody{0, 0, 1, 1};  // all primary, opaque
    auto preview = engine::Texture::Create(previewPixels, previewPixels, "Preview " + pattern.name);
    for (int y = 0; y < previewPixels; ++y)
        for (int x = 0; x < previewPixels; ++x) {
            // Nearest sampling in whole numbers: for a mask 256 wide, x = 63 reads 63 x 256 / 64 =
            // 252. As x stays below 64, px stays below the width and the read is inside the mask;
            // the same holds for y.
            const int px = x * pattern.width() / previewPixels, py = y * pattern.height() / previewPixels;
            engine::Color c = TextureBuilder::Mix(primary, secondary, plainBody, pattern.GetPixel(px, py));
            // Keeps the preview opaque whatever alpha the mix returns.
            c.a = 1;
            preview->SetPixel(x, y, c);
        }
    // Applied once after the loop rather than for every pixel.
    preview->Apply();
    return preview;
}
}  // namespace

engine::SceneObject& BuildColorPaletteTemplate(engine::Transform* parent) {
    const Look& l = look();
    engine::SceneObject& root = engine::SceneObject::Create("Color Palette", parent);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& palette = root.AddComponent<CreatureEditor::ColorPalette>();
    palette.colorAmount = paletteColorAmount;
    palette.colorAccuracy = paletteColorAccuracy;

    SoftPanel& panel = Panel(root.transform(), "Panel", palettePanelSize);
    // 240 narrower than the panel, which leaves 120 on each side and keeps the centred title off
    // the 88-wide close button.
    engine::Text& title = Label(panel.transform(), "Pick a colour", {palettePanelSize.x - 240, 110}, l.titleSize);
    title.rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    title.rectTransform().SetAnchoredPosition({0, -70});
    title.color = l.heading;

    engine::Button& close = IconButton(panel.transform(), IconKind::Close, 88, l.quietButton);
    RectOf(close).SetAnchors({1, 1}, {1, 1});
    RectOf(close).SetAnchoredPosition({-72, -70});
    close.onClick.AddListener([window = engine::Ref<CreatureEditor::ColorPalette>(palette)] {
        if (window) window->Quit();
    });

    engine::RectTransform& board = Area(panel.transform(), "Board", {boardSide, boardSide});
    board.SetAnchoredPosition({0, 20});
    auto& grid = board.sceneObject().AddComponent<engine::GridLayoutGroup>();
    grid.childAlignment = engine::TextAnchor::MiddleCenter;
    SwatchTemplate(board.transform());
    palette.board = board.transform();

    // 24 larger than the strip each way, so that the track shows as a border round the swatches.
    RoundedImage& stripBack = Rounded(panel.transform(), "Hue Strip", stripSize + engine::Vector2{24, 24}, l.track,
                                      l.fieldRadius);
    stripBack.rectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
    stripBack.rectTransform().SetAnchoredPosition({0, 110});
    engine::RectTransform& strip = Area(stripBack.transform(), "List", stripSize);
    auto& stripGrid = strip.sceneObject().AddComponent<engine::GridLayoutGroup>();
    // Six segments of ten swatches fill the strip exactly: 780 / 60 = 13 each. The same constant
    // goes to the palette's colorAmount, so a change to it must keep the cells and the swatches in
    // step.
    stripGrid.cellSize = {stripSize.x / (6.0f * paletteColorAmount), stripSize.y};
    stripGrid.childAlignment = engine::TextAnchor::MiddleCenter;
    SwatchTemplate(strip.transform());
    palette.list = strip.transform();

    root.SetActive(false);
    return root;
}

engine::SceneObject& BuildTexturePickerTemplate(engine::Transform* parent,
                                                const std::vector<std::shared_ptr<engine::Texture>>& patterns,
                                                float width) {
    const Look& l = look();
    // n items need n x 112 + (n - 1) x 14, so one more gap is added to the width before dividing
    // by 126: a width of 520 gives 534 / 126, cut to 4 columns. At least one column is kept, since
    // the next line divides by this count.
    const int columns = std::max(1, static_cast<int>((width + itemGap) / (itemSize + itemGap)));
    // Rounds up, so that a part-filled row counts: 9 patterns in 4 columns give 12 / 4 = 3 rows.
    const int rows = (static_cast<int>(patterns.size()) + columns - 1) / columns;
    // The last row has no gap under it: 3 rows take 3 x 126 - 14 = 364. With no patterns this is
    // -14, which the uses below clamp to 0.
    const float height = static_cast<float>(rows) * (itemSize + itemGap) - itemGap;

    engine::SceneObject& root = engine::SceneObject::Create("Texture Picker", parent);
    // Hangs from the top of the place it is put in, however tall that is.
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rootRect.SetPivot({0.5f, 1});
    rootRect.SetSizeDelta({width, std::max(height, 0.0f)});
    auto& picker = root.AddComponent<CreatureEditor::CategoryPicker>();

    engine::RectTransform& items = Area(root.transform(), "Items", {width, std::max(height, 0.0f)});
    items.StretchToParent();
    auto& grid = items.sceneObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {itemSize, itemSize};
    grid.spacing = {itemGap, itemGap};
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    // Fixing the count makes the grid wrap where the height above assumes it does.
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;

    for (std::size_t i = 0; i < patterns.size(); ++i) {
        RoundedImage& card = Rounded(items.transform(), "Texture " + std::to_string(i), {itemSize, itemSize}, l.card,
                                     l.cardRadius);
        auto& button = card.sceneObject().AddComponent<engine::Button>();
        button.targetGraphic = &card;
        button.colors = engine::DefaultControls::look.colors;
        // The Refs are captured by value, since the loop's locals are gone by the time of a tap;
        // each card's callback carries its own item.
        button.onClick.AddListener([picker = engine::Ref<CreatureEditor::CategoryPicker>(picker),
                                    item = engine::Ref<engine::Transform>(card.transform())] {
            if (picker && item) picker->PickItem(*item);
        });
        engine::Image& preview = engine::DefaultControls::CreateImage(card.transform(), "Preview", engine::Color::white);
        preview.rectTransform().StretchToParent(14);
        preview.texture = Preview(*patterns[i]);
        // Pointer hits pass the preview by and land on the card, which carries the button.
        preview.raycastTarget = false;
    }
    root.SetActive(false);
    return root;
}

}  // namespace UiTemplates
