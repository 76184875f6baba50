#pragma once
// The fingers on the screen and their phases, built up from landing, moving and lifting
// notifications during a frame and published once at its end.

#include <cstdint>
#include <vector>

#include "engine/input/touch.h"
#include "engine/math/math.h"

namespace engine::detail {

class TouchTracker {
public:
    // A finger as its source names it: SDL's touch device and finger ids, or the mouse.
    struct Key {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool operator==(const Key&) const = default;
    };

    // Starts a frame: fingers that lifted in the previous frame are gone, and every remaining
    // finger's movement is measured from where it is now.
    void BeginFrame();

    // A landing of a finger that is already down only moves it. With `force`, a finger that
    // lifted earlier in this frame is put down again instead of landing as a new one.
    void Down(Key key, Vector2 position, bool force = false);
    void Move(Key key, Vector2 position);
    // Lifting returns false when it has to wait for the next frame: a finger that landed this
    // frame shows Began for a whole frame before it can end. With `force` nothing waits (a
    // finger may then land and lift in one frame and shows only Ended).
    bool Up(Key key, Vector2 position, bool force = false);
    bool Cancel(Key key, bool force = false);
    // Cancels every finger; false (and nothing cancelled) if a finger landed this frame.
    bool CancelAll(bool force = false);

    bool IsDown(Key key) const { return Find(key) != nullptr; }
    bool AnyLandedThisFrame() const;

    // This frame's touches, in the order the fingers landed.
    void Publish(std::vector<Touch>& out) const;

private:
    struct Finger {
        Key key;
        int id = 0;
        Vector2 position, frameStart;
        bool landed = false;  // this frame
        bool lifted = false;  // this frame
        bool canceled = false;
    };

    // The finger with that key that is still down.
    Finger* Find(Key key);
    const Finger* Find(Key key) const;
    bool Lift(Key key, Vector2 position, bool canceled, bool force);
    int FreeId() const;

    std::vector<Finger> fingers_;
};

}  // namespace engine::detail
