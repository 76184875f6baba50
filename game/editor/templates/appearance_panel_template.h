#pragma once
// The appearance panel in the game's skin, for the creature-building window's side panel: the
// two colour slots over the list of patterns.

#include "engine/math/math.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace CreatureEditor {
class AppearancePanel;
}

namespace UiTemplates {

// The panel's content keeps this far from its sides: the texture list is the panel's width
// less twice this.
inline constexpr float appearancePanelInset = 40;

// The panel (closed), `size` large and centred in `parent`; its colour slots open
// `colorPaletteTemplate`. The texture list goes under its "Container/TexturePickerContainer".
CreatureEditor::AppearancePanel& BuildAppearancePanel(engine::Transform& parent, engine::SceneObject& colorPaletteTemplate,
                                                      engine::Vector2 size);

}  // namespace UiTemplates
