#pragma once
// The editor's pickers in the game's skin: the colour palette popup and the texture list. Both
// are templates (inactive objects) that the editor copies when it needs them.

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Texture;
class Transform;
}

namespace UiTemplates {

// The palette popup: the square board above the hue strip, with a close button. Its window
// stretches over its parent; its panel sits in the middle.
engine::SceneObject& BuildColorPaletteTemplate(engine::Transform* parent);
// A list of the pattern masks as swatches, one item per mask in the masks' order, each shown
// painted in the default red and yellow; tapping an item picks it. `width` wide, as tall as
// its rows need.
engine::SceneObject& BuildTexturePickerTemplate(engine::Transform* parent,
                                                const std::vector<std::shared_ptr<engine::Texture>>& patterns,
                                                float width);

}  // namespace UiTemplates
