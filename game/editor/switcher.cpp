/*
 * Moves the highlight between tabs by tinting the chosen tab's graphic and remembering the colour
 * it had. Begin and Switch both restore the previous tab before Highlight saves the next tab's
 * colour, since there is room for one saved colour.
 */
#include "game/editor/switcher.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"

namespace CreatureEditor {

namespace {
engine::Graphic* ImageOf(engine::Transform* tab) { return tab ? tab->sceneObject().GetComponent<engine::Graphic>() : nullptr; }
}  // namespace

void Switcher::Begin(Action action) { Begin(std::move(action), 0); }

void Switcher::Begin(Action action, int pickId) {
    onSwitch = std::move(action);
    engine::Transform& tab = transform().GetChild(pickId);
    // Highlighting the same tab again would save the selection colour as its own colour.
    if (picked.get() == &tab) return;
    if (engine::Graphic* old = Image()) old->color = originalColor;
    Highlight(tab);
}

void Switcher::Switch(engine::Transform& tab) {
    if (picked.get() == &tab) return;
    if (engine::Graphic* old = Image()) old->color = originalColor;
    // Set before the action runs, so that First already answers for the new tab inside it.
    picked = tab;
    if (onSwitch) onSwitch(*this);
    Highlight(tab);
}

void Switcher::Highlight(engine::Transform& tab) {
    picked = tab;
    if (engine::Graphic* image = Image()) {
        originalColor = image->color;
        image->color = selectionColor;
    }
}

bool Switcher::First() const { return picked && picked.get() == &transform().GetChild(0); }

engine::Graphic* Switcher::Image() const { return ImageOf(picked.get()); }

}  // namespace CreatureEditor
