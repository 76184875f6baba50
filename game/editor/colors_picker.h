#pragma once
// CreatureEditor::ColorsPicker: the creature's colour slots, one ColorPicker each in slot
// order. It opens the palette popup in its controller's window stack for a slot and passes
// the colours picked on to its controller.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/editor/color_picker.h"

class WindowsController;

namespace engine {
class SceneObject;
}

namespace CreatureEditor {

class ColorsPicker : public engine::Behaviour, public ColorPicker::IController {
    ENGINE_COMPONENT(ColorsPicker)

    // What the slots report to, through the picker.
    class IController {
    public:
        virtual ~IController() = default;
        // The window stack the palette opens in.
        virtual WindowsController* GetWindowsController() const = 0;
        virtual void OnPickColor(ColorPicker& colorPicker, engine::Color color) = 0;
    };

    // Slot i begins with id i and colours[i].
    void Begin(IController& newController, const std::vector<engine::Color32>& colors);

    // --- ColorPicker::IController ---
    void OpenColorPalette(ColorPicker::Callback callback) override;
    void OnPickColor(ColorPicker& colorPicker, engine::Color color) override;

public:
    // The template of the palette popup.
    engine::Ref<engine::SceneObject> colorPalette;
    std::vector<engine::Ref<ColorPicker>> colorPickers;
    engine::Ref<IController> controller;
};

}  // namespace CreatureEditor
