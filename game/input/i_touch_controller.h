#pragma once
// ITouchController: what a touch controller tells its listener: a new active finger.

class TouchPointer;

class ITouchController {
public:
    virtual ~ITouchController() = default;
    virtual void OnCreateTouchPointer(TouchPointer& touchPointer) = 0;
};
