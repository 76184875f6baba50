#pragma once
// The interfaces a component implements to hear pointer, selection and keyboard events from
// the event system. A handler is called only while its component is active and enabled.
//
// Enter and exit go to the topmost element under the pointer and every object above it, also
// while the pointer is pressed (`eventData.pressed`), so an item can react when a held
// pointer reaches it. Down goes to the first object from the element upwards that handles
// it, up to the same object, and click to it when the pointer is released over it. Drags go
// to the first object upwards that handles IDragHandler, once the pointer has moved past the
// drag threshold.

#include <string>
#include <vector>

#include "engine/ui/pointer_event_data.h"

namespace engine {

struct KeyboardEventData;

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Selection: the one selected object receives the keyboard.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Called every frame on the selected object with that frame's keyboard input.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const KeyboardEventData& keyboard) = 0;
};

}  // namespace engine
