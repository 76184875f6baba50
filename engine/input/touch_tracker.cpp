/*
 * Keeps one entry per finger, in landing order, and turns raw events into per-frame touches.
 * BeginFrame opens a frame, the event methods then update entries, and Publish derives each phase
 * from the landed, lifted and canceled flags. A lifted entry stays in the list until the next
 * BeginFrame, so that its last phase can still be published.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace engine::detail {

void TouchTracker::BeginFrame() {
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    for (Finger& f : fingers_) {
        f.frameStart = f.position;
        f.landed = false;
    }
}

TouchTracker::Finger* TouchTracker::Find(Key key) {
    // Lifted entries are skipped because a key can land again in the frame it lifted, leaving two
    // entries with that key.
    for (Finger& f : fingers_)
        if (!f.lifted && f.key == key) return &f;
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::Find(Key key) const {
    return const_cast<TouchTracker*>(this)->Find(key);
}

// Lifted entries still hold their ids until BeginFrame. With 0 and 2 taken, this returns 1.
int TouchTracker::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

void TouchTracker::Down(Key key, Vector2 position, bool force) {
    if (Finger* f = Find(key)) {
        f->position = position;
        return;
    }
    if (force) {
        // Searches from the back to revive the latest entry, which keeps its id and frameStart, so
        // its movement is still measured across the whole frame.
        auto lifted = std::find_if(fingers_.rbegin(), fingers_.rend(), [&](const Finger& f) { return f.lifted && f.key == key; });
        if (lifted != fingers_.rend()) {
            lifted->position = position;
            lifted->lifted = lifted->canceled = false;
            return;
        }
    }
    Finger f;
    f.key = key;
    f.id = FreeId();
    f.position = f.frameStart = position;
    f.landed = true;
    fingers_.push_back(f);
}

void TouchTracker::Move(Key key, Vector2 position) {
    if (Finger* f = Find(key)) f->position = position;
}

bool TouchTracker::Up(Key key, Vector2 position, bool force) { return Lift(key, position, false, force); }

bool TouchTracker::Cancel(Key key, bool force) {
    const Finger* f = Find(key);
    // A finger that is not down counts as already cancelled.
    return !f || Lift(key, f->position, true, force);
}

bool TouchTracker::Lift(Key key, Vector2 position, bool canceled, bool force) {
    Finger* f = Find(key);
    if (!f) return true;  // a finger we never saw land
    if (f->landed && !force) return false;
    f->position = position;
    f->lifted = true;
    f->canceled = canceled;
    return true;
}

bool TouchTracker::AnyLandedThisFrame() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.landed; });
}

bool TouchTracker::CancelAll(bool force) {
    // Tested before any change, so a refusal leaves every finger as it was.
    if (!force && AnyLandedThisFrame()) return false;
    for (Finger& f : fingers_)
        if (!f.lifted) {
            f.lifted = true;
            f.canceled = true;
        }
    return true;
}

void TouchTracker::Publish(std::vector<Touch>& out) const {
    out.clear();
    for (const Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger that landed this frame reports no movement, even if Move has shifted it since.
        t.deltaPosition = f.landed ? Vector2::zero : f.position - f.frameStart;
        if (f.lifted) t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (f.landed) t.phase = TouchPhase::Began;
        else t.phase = t.deltaPosition == Vector2::zero ? TouchPhase::Stationary : TouchPhase::Moved;
        out.push_back(t);
    }
}

}  // namespace engine::detail
