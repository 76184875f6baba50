/*
 * Stands between the slots and the editor: it hands each slot its colour, opens the palette window
 * on request and forwards the picked colour upwards.
 */
#include "game/editor/colors_picker.h"

#include <cstdint>

#include "engine/core/scene_object.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

void ColorsPicker::Begin(IController& newController, const std::vector<engine::Color32>& colors) {
    controller = newController;
    // The shorter list sets the limit, so surplus slots are not begun here.
    for (std::size_t i = 0; i < colorPickers.size() && i < colors.size(); ++i)
        if (ColorPicker* picker = colorPickers[i].get())
            picker->Begin(*this, static_cast<std::uint8_t>(i), static_cast<engine::Color>(colors[i]));
}

void ColorsPicker::OpenColorPalette(ColorPicker::Callback callback) {
    if (!controller || !colorPalette) return;
    WindowsController* windows = controller->GetWindowsController();
    if (!windows) return;
    windows->Create(*colorPalette, [callback = std::move(callback)](std::any result) {
        // A window closed without a colour yields a null pointer here, and the slot keeps its
        // colour.
        if (const auto* color = std::any_cast<engine::Color>(&result)) callback(*color);
    });
}

void ColorsPicker::OnPickColor(ColorPicker& colorPicker, engine::Color color) {
    if (controller) controller->OnPickColor(colorPicker, color);
}

}  // namespace CreatureEditor
