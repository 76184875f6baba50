#pragma once
// IMouseController: what a mouse controller tells its listener, each with the mouse pointer.

class Pointer;

class IMouseController {
public:
    virtual ~IMouseController() = default;
    virtual void OnLeftButtonDown(Pointer& pointer) = 0;
    virtual void OnLeftButton(Pointer& pointer) = 0;
    virtual void OnLeftButtonUp(Pointer& pointer) = 0;
    virtual void OnRightButtonDown(Pointer& pointer) = 0;
    virtual void OnRightButton(Pointer& pointer) = 0;
    virtual void OnRightButtonUp(Pointer& pointer) = 0;
    // The mouse is over no UI control (called every frame it is so).
    virtual void OnMove(Pointer& pointer) = 0;
};
