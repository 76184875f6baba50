/*
 * Converts screen positions between units, casts rays into the scene and runs the callbacks
 * attached to a pointer. The conversions go through ViewportPoint, which divides by the current
 * screen size, while Scaled also needs the metrics shared through PointersController. Scene
 * queries funnel into the two-argument GetHit, which takes its ray from the current event system.
 */
#include "game/input/pointer.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "game/input/pointers_controller.h"

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

// --- Pointer::AAA ---

Vector2 Pointer::AAA::RawCanvas() const {
    Vector2 v = ViewportPoint();
    return {v.x * canvasX, v.y * canvasY};
}

// On a 1280 × 720 screen, (960, 540) is viewport (0.75, 0.75) and gives (480, 270).
Vector2 Pointer::AAA::Canvas() const {
    Vector2 v = ViewportPoint();
    return {(v.x - 0.5f) * canvasX, (v.y - 0.5f) * canvasY};
}

Vector2 Pointer::AAA::ViewportPoint() const {
    Vector2 size = ScreenSize();
    return {value.x / size.x, value.y / size.y};
}

// x / w × (w / h) equals x / h, so both axes end up in the same unit.
Vector2 Pointer::AAA::Scaled() const {
    Vector2 v = ViewportPoint();
    return {v.x * PointersController::aspectRatio * PointersController::screenSize,
            v.y * PointersController::screenSize};
}

bool Pointer::AAA::LeftHalf() const { return ViewportPoint().x < 0.5f; }
bool Pointer::AAA::RightHalf() const { return ViewportPoint().x >= 0.5f; }

// --- Pointer ---
// Callbacks run through a local copy of the event, so one may replace the pointer's event.

Pointer::Pointer(PointersController* controller_, Vector2 start_) : controller(controller_), start(start_) {}

// With a 1920 × 1080 screen at 300 dpi, screenSize is about 7.34, so the limit is about 22 pixels
// in any direction.
bool Pointer::IsStatic() const { return Difference().Scaled().magnitude() < staticDistance; }

bool Pointer::GetHit(engine::RaycastHit& hit, int layer) const {
    // The main camera's ray through a screen point is the one the UI uses for world canvases.
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system or its ray function this counts as a miss, and hit is left
    // untouched.
    if (!events || !events->screenRay) return false;
    Vector3 origin, direction;
    if (!events->screenRay(RawPosition(), origin, direction)) return false;
    return engine::Physics::Raycast(origin, direction, hit, engine::Infinity, layer);
}

bool Pointer::GetHit(engine::RaycastHit& hit) const {
    return GetHit(hit, controller ? controller->hitLayer : PointersController::defaultHitLayer);
}

// A hit exactly at the origin looks the same as a miss; use GetHit to tell them apart.
Vector3 Pointer::ToWorldPosition() const {
    engine::RaycastHit hit;
    return GetHit(hit) ? hit.point : Vector3::zero;
}

engine::SceneObject* Pointer::GetPointedObject() const {
    engine::RaycastHit hit;
    if (!GetHit(hit) || !hit.collider) return nullptr;
    return &hit.collider->sceneObject();
}

// With no event system the pointer counts as off the UI.
bool Pointer::IsNotOverUI() const {
    engine::EventSystem* events = engine::EventSystem::current();
    return !events || !events->IsPointerOverUi(RawPosition());
}

void Pointer::BeginDrag() {
    // Set before the callback, so onBegin already sees isDrag true; EndDrag likewise clears it
    // before onEnd.
    isDrag = true;
    if (auto e = event; e && e->drag.onBegin) e->drag.onBegin(*this);
}

void Pointer::Drag() {
    if (auto e = event; e && e->drag.onUpdate) e->drag.onUpdate(*this);
}

void Pointer::EndDrag() {
    isDrag = false;
    if (auto e = event; e && e->drag.onEnd) e->drag.onEnd(*this);
}

void Pointer::Up() {
    if (auto e = event; e && e->onUp) e->onUp(*this);
}
