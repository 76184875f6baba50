#pragma once
// CreatureEditor::ColorPicker: one colour slot of the creature (0 primary, 1 secondary), shown
// as a swatch. Tapping the swatch asks the controller for the palette; the colour picked there
// shows on the swatch and goes up to the controller.

#include <cstdint>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class Graphic;
}

namespace CreatureEditor {

class ColorPicker : public engine::Behaviour {
    ENGINE_COMPONENT(ColorPicker)
    using Callback = std::function<void(engine::Color)>;

    // What a slot reports to.
    class IController {
    public:
        virtual ~IController() = default;
        // Opens the palette; `callback` gets the colour picked there.
        virtual void OpenColorPalette(Callback callback) = 0;
        virtual void OnPickColor(ColorPicker& colorPicker, engine::Color color) = 0;
    };

    void Begin(IController& newController);
    // The slot `id` showing `color`.
    void Begin(IController& newController, std::uint8_t newId, engine::Color color);
    // The swatch's button: opens the palette for this slot.
    void OpenColorPallete();
    // A colour picked for this slot: shown on the swatch, then passed to the controller.
    void PickColor(engine::Color value);

public:
    engine::Ref<engine::Graphic> image;
    std::uint8_t id = 0;
    engine::Ref<IController> controller;
};

}  // namespace CreatureEditor
