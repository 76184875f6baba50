#pragma once
// Pointer: one mouse press or one finger, as the game's logic sees it. It knows where it began,
// where it is now, whether it began over a user-interface control (then it stays inactive and
// delivers nothing until something activates it) and whether it is being dragged. Positions
// are screen pixels with the origin at the lower-left corner, y up.
//
// A controller owns its pointers and hands them to listeners by reference. A pointer stays
// valid after its release for as long as someone holds it: a listener that keeps one beyond
// the call takes `shared_from_this()`.

#include <functional>
#include <memory>

#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class SceneObject;
}

class PointersController;

class Pointer : public std::enable_shared_from_this<Pointer> {
public:
    // A callback that a listener attaches to one pointer.
    using PointerEvent = std::function<void(Pointer&)>;

    // The callbacks of one pointer; every one may be absent.
    struct Event {
        struct Drag {
            PointerEvent onBegin, onUpdate, onEnd;
        };
        Drag drag;
        PointerEvent onUp;
    };

    // One screen position and its conversions, with w × h the current screen size in pixels.
    struct AAA {
        engine::Vector2 value;

        engine::Vector2 Raw() const { return value; }
        // (x / w × 1920, y / h × 1080): the reference canvas with the origin at the lower-left.
        engine::Vector2 RawCanvas() const;
        // Canvas units centred on the screen: the screen centre is (0, 0).
        engine::Vector2 Canvas() const;
        engine::Vector2 ViewportPoint() const;
        // Both axes in units of h / screenSize pixels, so distances compare across screens.
        engine::Vector2 Scaled() const;
        bool LeftHalf() const;
        // The exact middle belongs to the right half.
        bool RightHalf() const;
    };

    // A pointer that moved less than this (in scaled units) from its start is still static.
    static constexpr float staticDistance = 0.15f;

    explicit Pointer(PointersController* controller, engine::Vector2 start);
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;
    virtual ~Pointer() = default;

    // --- the platform's view, in this order ---
    // The current screen position and the movement since the previous frame.
    virtual engine::Vector2 RawPosition() const = 0;
    virtual engine::Vector2 RawDelta() const = 0;
    virtual bool IsDown() const = 0;     // pressed this frame
    virtual bool IsUp() const = 0;       // released this frame
    virtual bool IsPressed() const = 0;  // held

    // --- positions ---
    AAA Position() const { return {RawPosition()}; }
    AAA Delta() const { return {RawDelta()}; }
    AAA Start() const { return {start}; }
    AAA Difference() const { return {RawPosition() - start}; }
    bool IsStatic() const;

    // --- the scene under the pointer ---
    // A ray from the main camera through the pointer against the layer mask.
    bool GetHit(engine::RaycastHit& hit, int layer) const;
    bool GetHit(engine::RaycastHit& hit) const;
    // The hit point, or (0, 0, 0) when nothing is hit.
    engine::Vector3 ToWorldPosition() const;
    // The object of the collider hit, or null.
    engine::SceneObject* GetPointedObject() const;
    // No user-interface element lies under the pointer.
    bool IsNotOverUI() const;

    // --- events ---
    void BeginDrag();
    void Drag();
    void EndDrag();
    void Up();
    void SetEvent(std::shared_ptr<Event> value) { event = std::move(value); }
    void SetEvent(Event value) { event = std::make_shared<Event>(std::move(value)); }

    // The controller that made the pointer; it gives the hit layer.
    PointersController* const controller;
    const engine::Vector2 start;
    // Whether the pointer delivers events: false while a press that began over the UI waits.
    bool Active = false;
    bool isDrag = false;
    // The callbacks a listener attached; shared with that listener.
    std::shared_ptr<Event> event;

private:
    // The reference canvas.
    static constexpr float canvasX = 1920, canvasY = 1080;
};
