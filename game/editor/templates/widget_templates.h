#pragma once
// The editor's small widgets in the game's skin: the labelled slider, the row of tabs and the
// colour slots. Each builder makes its widget under `parent`, centred, and returns its
// behaviour; the caller places it.

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Transform;
}

namespace CreatureEditor {
class ColorsPicker;
class SliderHolder;
class Switcher;
}

namespace UiTemplates {

// A title on the left, the value on the right and a slider below, `width` wide.
CreatureEditor::SliderHolder& BuildSliderHolder(engine::Transform& parent, std::string title, float width);
// One tab per label side by side, `size` all together; each tab's button switches to it.
CreatureEditor::Switcher& BuildSwitcher(engine::Transform& parent, const std::vector<std::string>& labels,
                                        engine::Vector2 size);
// One round swatch button per label, each over its caption, `width` wide; its palette popup is
// set by the caller.
CreatureEditor::ColorsPicker& BuildColorsPicker(engine::Transform& parent, const std::vector<std::string>& labels,
                                                float width);

}  // namespace UiTemplates
