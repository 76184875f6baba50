#pragma once
// Dropdown: a choice among options. The caption shows the chosen option; a click opens a list
// of the options over everything else on the canvas (below the control, or above it when
// there is no room below), with a transparent blocker behind it: choosing an item sets the
// value and closes the list, a click anywhere else only closes it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class SceneObject;
class Text;
class Texture;

class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
    struct OptionData {
        std::string text;
    };
    // The look of the opened list.
    struct Style {
        Color listColor{0.97f, 0.97f, 0.97f, 1};
        Color itemColor{0.97f, 0.97f, 0.97f, 1};
        Color selectedItemColor{0.80f, 0.90f, 1.0f, 1};
        Color textColor{0.12f, 0.12f, 0.12f, 1};
        float itemHeight = 0;  // 0: the dropdown's own height
        float padding = 4;
        // With a corner sprite (a white disc, its alpha the coverage) the list's corners are
        // rounded by `cornerRadius` and its items', inset by the padding, to match.
        std::shared_ptr<Texture> cornerSprite;
        float cornerRadius = 0;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Style style;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Shows the chosen option's text in the caption (after changing `options`).
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // --- the list ---
    bool isExpanded() const;
    void Show();
    void Hide();
    // The opened list's object (its children are the items, in option order); null when closed.
    SceneObject* list() const;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    void Choose(int index);

    int value_ = 0;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace engine
