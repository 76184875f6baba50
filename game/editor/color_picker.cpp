/*
 * Links one swatch to its controller: a tap requests the palette, and the answer repaints the
 * swatch before it is reported.
 */
#include "game/editor/color_picker.h"

#include "engine/ui/graphic.h"

namespace CreatureEditor {

void ColorPicker::Begin(IController& newController) { controller = newController; }

void ColorPicker::Begin(IController& newController, std::uint8_t newId, engine::Color color) {
    Begin(newController);
    id = newId;
    if (image) image->color = color;
}

void ColorPicker::OpenColorPallete() {
    if (!controller) return;
    // The Ref lets a colour arriving after this picker is gone be dropped.
    controller->OpenColorPalette([self = engine::Ref<ColorPicker>(this)](engine::Color color) {
        if (self) self->PickColor(color);
    });
}

void ColorPicker::PickColor(engine::Color value) {
    if (image) image->color = value;
    if (controller) controller->OnPickColor(*this, value);
}

}  // namespace CreatureEditor
