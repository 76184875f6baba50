#pragma once
// Selectable: the base of every control. It can be switched off (`interactable`, or a fading
// group above it that is not interactable), and tints its target graphic by its state:
// normal, highlighted (pointer over it), pressed, selected, disabled.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor = Color::white;
        Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
        Color pressedColor{0.75f, 0.75f, 0.75f, 1};
        Color selectedColor = Color::white;
        Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    // The graphic that shows the state; the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, active, and under no fading group that switches controls off.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void UpdateTint();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
