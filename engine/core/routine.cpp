/*
 * Runs coroutines on behalf of owners. Start takes over a routine's frame, links its state into
 * the owner's list and resumes it at once, up to its first wait. Each wait calls Suspend, which
 * files the running state in the list of its phase, and the Run methods later drain those lists
 * through Resume. Stop often only marks a state, because a phase list may still point to it;
 * Finish recycles it once that is no longer so.
 */
#include "engine/core/routine.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

namespace {
RoutineScheduler* currentScheduler = nullptr;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check, self-assignment would destroy the frame it is about to keep.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// States are recycled, so the id tells whether this one still belongs to the routine the handle
// was made for.
bool RoutineHandle::running() const { return state_ && id_ != 0 && state_->id == id_ && !state_->stopped; }

RoutineScheduler& RoutineScheduler::current() {
    assert(currentScheduler && "no engine is running");
    return *currentScheduler;
}

bool RoutineScheduler::exists() { return currentScheduler != nullptr; }

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { currentScheduler = scheduler; }

RoutineScheduler::~RoutineScheduler() {
    for (RoutineState& s : pool_) {
        // A routine stopped while waiting keeps its id but has a null root, its frame being gone
        // already.
        if (s.id != 0 && s.root) s.root.destroy();
        s.root = {};
        // Owners that outlive the engine forget the routines it ran for them.
        if (s.owner) {
            s.owner->routines_ = nullptr;
            s.owner->scheduler_ = nullptr;
            s.owner = nullptr;
        }
    }
}

// --- RoutineOwner ---

RoutineHandle RoutineOwner::Start(std::string name, Routine routine) {
    if (!RoutineScheduler::exists()) {
        Log::Error("routine '" + name + "' not started: no engine is running");
        // The routine parameter still owns its frame and destroys it on return.
        return {};
    }
    return RoutineScheduler::current().Start(*this, std::move(name), std::move(routine));
}

void RoutineOwner::Stop(std::string_view name) {
    for (RoutineState* s = routines_; s;) {
        // Read first, because Stop unlinks s and clears its links. The loop goes on after a match,
        // so every routine with this name stops.
        RoutineState* next = s->nextOfOwner;
        if (s->name == name) scheduler_->Stop(s);
        s = next;
    }
}

void RoutineOwner::Stop(const RoutineHandle& handle) {
    // A handle to another owner's routine is ignored.
    if (handle.running() && handle.state_->owner == this) scheduler_->Stop(handle.state_);
}

// Ends because Stop unlinks the head each time around.
void RoutineOwner::StopAll() {
    while (RoutineState* s = routines_) scheduler_->Stop(s);
}

bool RoutineOwner::IsRunning(std::string_view name) const {
    for (RoutineState* s = routines_; s; s = s->nextOfOwner)
        if (s->name == name && !s->stopped) return true;
    return false;
}

int RoutineOwner::runningCount() const {
    int n = 0;
    for (RoutineState* s = routines_; s; s = s->nextOfOwner)
        if (!s->stopped) ++n;
    return n;
}

// --- scheduler ---

RoutineHandle RoutineScheduler::Start(RoutineOwner& owner, std::string name, Routine routine) {
    assert((!owner.scheduler_ || owner.scheduler_ == this) && "an owner's routines run on one scheduler");
    // From here the scheduler owns the frame, and Finish, Stop or the destructor must destroy it.
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineState* s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        // Lists, owners and handles keep pointers to states, so the pool must not move its
        // elements as it grows.
        s = &pool_.emplace_back();
    }
    s->owner = &owner;
    s->name = std::move(name);
    s->id = nextId_++;
    s->root = h;
    s->resumeAt = h;
    s->waiting = WaitKind::None;
    s->stopped = false;
    s->running = false;
    // Link at the front of the owner's list.
    s->prevOfOwner = nullptr;
    s->nextOfOwner = owner.routines_;
    if (owner.routines_) owner.routines_->prevOfOwner = s;
    owner.routines_ = s;
    owner.scheduler_ = this;

    // Made before Resume, because a routine that never waits is finished inside it, which resets
    // the id to 0. The returned handle then correctly reads as not running.
    RoutineHandle handle(s, s->id);
    Resume(s);
    return handle;
}

void RoutineScheduler::Unlink(RoutineState* s) {
    // Stop unlinks a state that Finish may unlink again later, so a missing owner means there is
    // nothing to do.
    if (!s->owner) return;
    if (s->prevOfOwner) s->prevOfOwner->nextOfOwner = s->nextOfOwner;
    else s->owner->routines_ = s->nextOfOwner;
    if (s->nextOfOwner) s->nextOfOwner->prevOfOwner = s->prevOfOwner;
    // An owner with no routines left is free to start its next one on another scheduler.
    if (!s->owner->routines_) s->owner->scheduler_ = nullptr;
    s->prevOfOwner = s->nextOfOwner = nullptr;
    s->owner = nullptr;
}

// Call this only when no phase list holds s: the state goes to the free list, and the next Start
// may hand it to a different routine.
void RoutineScheduler::Finish(RoutineState* s) {
    if (s->root) s->root.destroy();
    s->root = {};
    s->resumeAt = {};
    Unlink(s);
    s->id = 0;
    s->name.clear();
    s->until = nullptr;
    s->waiting = WaitKind::None;
    s->stopped = false;
    free_.push_back(s);
}

void RoutineScheduler::Stop(RoutineState* s) {
    if (!s || s->id == 0 || s->stopped) return;
    s->stopped = true;
    Unlink(s);
    // The coroutine's own code is on the call stack, so its frame cannot be destroyed here; Resume
    // finishes it once control comes back.
    if (s->running) return;  // ends when it next waits or returns
    if (s->waiting != WaitKind::None) {
        // Still listed in a phase: the frames go now, the state when the phase reaches it.
        if (s->root) s->root.destroy();
        s->root = {};
        // Drops whatever the wait condition captured without waiting for the phase.
        s->until = nullptr;
        return;
    }
    Finish(s);
}

void RoutineScheduler::Suspend(WaitKind kind, std::coroutine_handle<> at, double wakeTime, std::function<bool()> until) {
    // Only Resume sets running_, so a coroutine driven by anything else has no state to file.
    RoutineState* s = running_;
    if (!s) {
        Log::Error("a routine waited outside the engine's scheduler; it will not resume");
        return;
    }
    s->resumeAt = at;
    // Left out of every list with its wait kind still None, which is how Resume knows it may
    // finish the state.
    if (s->stopped) return;  // Resume ends it
    s->waiting = kind;
    switch (kind) {
        case WaitKind::Frame:
            // Lets RunFrame tell a wait begun earlier in the same frame. One filed in a fixed step
            // of frame 10 is put back by that frame's RunFrame and resumes in frame 11.
            s->queuedFrame = Time::frameCount;
            frame_.push_back(s);
            break;
        case WaitKind::FixedStep: fixed_.push_back(s); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(s); break;
        case WaitKind::ScaledTime:
        case WaitKind::RealTime:
        case WaitKind::Until:
            s->wakeTime = wakeTime;
            s->until = std::move(until);
            timed_.push_back(s);
            break;
        case WaitKind::None: break;
    }
}

void RoutineScheduler::Resume(RoutineState* s) {
    // A routine may start another one, which nests Resume, so the outer routine is restored as the
    // running one afterwards.
    RoutineState* previous = running_;
    running_ = s;
    s->running = true;
    // Cleared first, so that any other value after the resumption means a new wait was filed.
    s->waiting = WaitKind::None;
    // This is the coroutine that last suspended, which need not be root; completion and errors are
    // read from root.
    s->resumeAt.resume();
    s->running = false;
    running_ = previous;

    if (s->root.done()) {
        // An error ends only this routine: it is rethrown here just to log its text and does not
        // reach the frame loop. Logging comes before Finish, which clears the name.
        if (auto error = s->root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("routine '" + s->name + "' ended with an error: " + e.what());
            } catch (...) {
                Log::Error("routine '" + s->name + "' ended with an unknown error");
            }
        }
        Finish(s);
    } else if (s->stopped) {
        // If a wait was filed, a phase list still points to s, and recycling it now would leave
        // that list with a state in use elsewhere.
        if (s->waiting == WaitKind::None) Finish(s);
    }
}

void RoutineScheduler::ResumeList(std::vector<RoutineState*>& list, std::vector<RoutineState*>& spare) {
    spare.clear();
    // Waits filed by the resumed routines go into the emptied list and run at the next pass, so
    // the vector being walked does not grow. Swapping also keeps both buffers' capacity for reuse.
    std::swap(list, spare);
    for (RoutineState* s : spare) {
        // A routine earlier in this pass may have stopped this one, whose frame is then already
        // destroyed.
        if (s->stopped) {
            s->waiting = WaitKind::None;
            Finish(s);
        } else {
            Resume(s);
        }
    }
    spare.clear();
}

void RoutineScheduler::RunFixedStep() { ResumeList(fixed_, fixedSpare_); }

void RoutineScheduler::RunEndOfFrame() { ResumeList(endOfFrame_, endOfFrameSpare_); }

void RoutineScheduler::RunFrame() {
    // Routines that waited for the next frame during this frame go on in the next one.
    frameSpare_.clear();
    std::swap(frame_, frameSpare_);
    for (RoutineState* s : frameSpare_) {
        if (s->stopped) {
            s->waiting = WaitKind::None;
            Finish(s);
        } else if (s->queuedFrame >= Time::frameCount) {
            frame_.push_back(s);
        } else {
            Resume(s);
        }
    }
    frameSpare_.clear();

    timedSpare_.clear();
    // Timed waits filed while the frame list was drained are already in timed_, so they are tested
    // in this same call. Those filed from here on are first tested in the next one.
    std::swap(timed_, timedSpare_);
    for (RoutineState* s : timedSpare_) {
        if (s->stopped) {
            s->waiting = WaitKind::None;
            Finish(s);
            continue;
        }
        bool due = false;
        switch (s->waiting) {
            // The test is for reached or passed, so a wait ends on the first frame at or after its
            // wake time, not exactly on it.
            case WaitKind::ScaledTime: due = Time::time >= s->wakeTime; break;
            case WaitKind::RealTime: due = Time::realtimeSinceStartup >= s->wakeTime; break;
            case WaitKind::Until:
                try {
                    due = s->until();
                } catch (const std::exception& e) {
                    Log::Error("routine '" + s->name + "': its wait condition failed: " + e.what());
                    // A condition that throws ends its routine, which is not resumed to see the
                    // error.
                    s->waiting = WaitKind::None;
                    Finish(s);
                    continue;
                }
                break;
            default: break;
        }
        if (due) {
            // Cleared before resuming, since the routine may file a new condition that a later
            // reset would wipe out.
            s->until = nullptr;
            Resume(s);
        } else {
            timed_.push_back(s);
        }
    }
    timedSpare_.clear();
}

// Includes routines stopped while waiting, until their phase reaches them.
std::size_t RoutineScheduler::waitingCount() const {
    return fixed_.size() + frame_.size() + endOfFrame_.size() + timed_.size();
}

// --- waits ---
void NextFrame::await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::current().Suspend(WaitKind::Frame, h); }
void NextFixedStep::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().Suspend(WaitKind::FixedStep, h);
}
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().Suspend(WaitKind::EndOfFrame, h);
}
void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    // The wake time is fixed when the wait begins: 0.5 seconds awaited at time 2.0 is due from
    // 2.5, and a paused game clock holds it back.
    RoutineScheduler::current().Suspend(WaitKind::ScaledTime, h, Time::time + seconds);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().Suspend(WaitKind::RealTime, h, Time::realtimeSinceStartup + seconds);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().Suspend(WaitKind::Until, h, 0, predicate);
}
void WaitWhile::await_suspend(std::coroutine_handle<> h) const {
    // The closure takes its own copy of the predicate, so it does not depend on this wait object;
    // waiting while something holds is filed as waiting until it does not.
    auto p = predicate;
    RoutineScheduler::current().Suspend(WaitKind::Until, h, 0, [p] { return !p(); });
}

}  // namespace engine
