#pragma once
// EventTrigger: pointer events of an object as event lists, for items whose reactions are
// wired when a screen is built (a list item that starts a drag when pressed on). It takes no
// drags, so a trigger on an item does not take the drag away from the list it is in.

#include "engine/ui/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/core/behaviour.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    ENGINE_COMPONENT(EventTrigger)
    Event<PointerEventData&> onPointerEnter;
    Event<PointerEventData&> onPointerExit;
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onPointerClick;

    void OnPointerEnter(PointerEventData& eventData) override { onPointerEnter.Invoke(eventData); }
    void OnPointerExit(PointerEventData& eventData) override { onPointerExit.Invoke(eventData); }
    void OnPointerDown(PointerEventData& eventData) override { onPointerDown.Invoke(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { onPointerUp.Invoke(eventData); }
    void OnPointerClick(PointerEventData& eventData) override { onPointerClick.Invoke(eventData); }
};

}  // namespace engine
