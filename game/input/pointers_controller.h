#pragma once
// PointersController: polls the platform once per frame, creates, updates and releases
// pointers and tells its listener what happened. The screen metrics that make pointer
// distances comparable across screens are shared by every controller and recomputed whenever
// one is made.

#include <memory>

#include "engine/math/math.h"

class Pointer;
class TouchController;
class IAllPointersController;

class PointersController {
public:
    // The physics layer mask of pointer ray casts: the default layer.
    static constexpr int defaultHitLayer = 1;
    // A dpi outside this range is not believed; `fallbackDpi` stands in for it.
    static constexpr float minPlausibleDpi = 50, maxPlausibleDpi = 1000, fallbackDpi = 300;

    PointersController();
    PointersController(const PointersController&) = delete;
    PointersController& operator=(const PointersController&) = delete;
    virtual ~PointersController() = default;

    // --- in this order ---
    // The pointer the game reads first (none when there is none).
    virtual Pointer* MainPointer() = 0;
    // The poll: called once per frame by the scene's controller.
    virtual void Update() = 0;
    // Makes a pointer that began over a UI control deliver events from now on.
    virtual void ActivePointer(engine::Vector2 position) = 0;

    // A touch controller whose listener is `listener`.
    static std::unique_ptr<TouchController> GetDefault(IAllPointersController& listener);

public:
    const int hitLayer = defaultHitLayer;
    // Screen width / height and the screen diagonal in inches, shared by all controllers.
    static inline float aspectRatio = 16.0f / 9.0f;
    static inline float screenSize = 1;

private:
    static void UpdateScreenMetrics();
};
