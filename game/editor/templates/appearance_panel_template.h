#pragma once
// The appearance panel in the game's skin, for the creature-building window's side panel: the
// two colour slots over the list of patterns, and the DNA label that window shows.

#include "engine/math/math.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}

namespace CreatureEditor {
class AppearancePanel;
}

namespace UiTemplates {

// The panel (closed), `size` large and centred in `parent`; its colour slots open
// `colorPaletteTemplate`. The texture list goes under its "Container/TexturePickerContainer".
CreatureEditor::AppearancePanel& BuildAppearancePanel(engine::Transform& parent, engine::SceneObject& colorPaletteTemplate,
                                                      engine::Vector2 size);
// A pill with the word "DNA" and the points left in the skin's warm highlight; the returned
// label is the number.
engine::Text& BuildDnaLabel(engine::Transform& parent);

}  // namespace UiTemplates
