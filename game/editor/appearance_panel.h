#pragma once
// CreatureEditor::AppearancePanel: the creature-building window's panel for the creature's
// looks: its two colours, each picked from the palette popup, and its pattern, picked from the
// stage's texture list. Every pick repaints the body at once and is one edit.

#include "engine/core/ref.h"
#include "game/editor/category_picker.h"
#include "game/editor/colors_picker.h"
#include "game/editor/creature_stage.h"
#include "game/editor/window.h"

class CreatureBuilder;
class TextureBuilder;

namespace CreatureEditor {

class AppearancePanel : public Window, public ColorsPicker::IController, public CategoryPicker::IController {
    ENGINE_COMPONENT(AppearancePanel)

    // The colour slots show the creature's colours; the texture list is made, once, from the
    // stage's template under the child "Container/TexturePickerContainer".
    void Begin(CreatureStage& creatureStage, CreatureBuilder& creatureBuilder);
    // The colour slots follow the save again (after an undo or redo).
    void Refresh();

    // --- the texture list ---
    void OnPickCategory(CategoryPicker&, int) override {}
    // The pattern becomes the item's: its index among its siblings.
    void OnPickItem(CategoryPicker& picker, const CategoryPicker::Item& item) override;
    void OnPointerOverItem(CategoryPicker&, const CategoryPicker::Item&) override {}

    // --- the colour slots ---
    WindowsController* GetWindowsController() const override;
    // The slot's colour becomes the picked one, as 8-bit RGBA.
    void OnPickColor(ColorPicker& colorPicker, engine::Color color) override;

public:
    engine::Ref<ColorsPicker> colorsPicker;
    // The creature's texture builder; the one shown is asked again at every pick, since undo
    // rebuilds the creature.
    TextureBuilder* textureBuilder = nullptr;
    // The list made from the stage's template.
    engine::Ref<CategoryPicker> texturePicker;

private:
    TextureBuilder* CurrentTextureBuilder();
};

}  // namespace CreatureEditor
