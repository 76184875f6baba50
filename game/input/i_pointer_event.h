#pragma once
// IPointerEvent: what an input mode does with a pointer; the pointer listeners call it.

class Pointer;

class IPointerEvent {
public:
    virtual ~IPointerEvent() = default;
    virtual void OnMovePointer(Pointer& pointer) = 0;
    virtual void OnPointerDown(Pointer& pointer) = 0;
    virtual void OnPointer(Pointer& pointer) = 0;
    virtual void OnPointerUp(Pointer& pointer) = 0;
};
