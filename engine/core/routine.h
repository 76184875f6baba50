#pragma once
// Routines: C++20 coroutines owned by a behaviour or by any other object through a
// RoutineOwner, resumed by the engine in the phase of the frame they wait for.
//
//     engine::Routine Blink(float period) {
//         while (true) {
//             co_await engine::WaitSeconds{period};
//             Toggle();
//         }
//     }
//     StartRoutine("Blink", Blink(0.5f));
//
// A routine can await another routine (`co_await Other();`): the inner one runs at once and the
// outer one goes on when it ends. Waits: NextFrame (after the updates), NextFixedStep (after the
// fixed updates of the next physics step), EndOfFrame (after drawing), WaitSeconds (scaled game
// time: stands still at time scale 0), WaitRealSeconds, WaitUntil and WaitWhile (checked once per
// frame after the updates).
//
// Every routine has an owner, and ends when its owner goes: a behaviour's routines end when it
// is deactivated or destroyed; a plain object (a level change, a web connection, an ad wait)
// holds a RoutineOwner member and starts its routines through it, and they end when that
// member is destroyed. A routine that reads its object (`this`) must belong to that object's
// owner, never to a longer-lived one: then it can never resume on a destroyed object.

#include <coroutine>
#include <deque>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class RoutineOwner;
class RoutineScheduler;

namespace detail {
struct RoutineState;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested: the awaiting routine goes on when it ends, and an
    // error thrown inside it comes out of the co_await.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// A started routine, as its owner sees it. Empty once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class RoutineOwner;
    friend class RoutineScheduler;
    RoutineHandle(detail::RoutineState* state, std::uint64_t id) : state_(state), id_(id) {}
    detail::RoutineState* state_ = nullptr;
    std::uint64_t id_ = 0;
};

// --- waits ---
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

namespace detail {
enum class WaitKind : std::uint8_t { None, Frame, FixedStep, EndOfFrame, ScaledTime, RealTime, Until };

struct RoutineState {
    RoutineOwner* owner = nullptr;
    std::string name;
    std::uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> resumeAt;  // the innermost suspended coroutine
    WaitKind waiting = WaitKind::None;
    bool stopped = false;
    bool running = false;
    std::int64_t queuedFrame = 0;
    double wakeTime = 0;
    std::function<bool()> until;  // resume when it returns true
    RoutineState* prevOfOwner = nullptr;
    RoutineState* nextOfOwner = nullptr;
};
}  // namespace detail

// The routines of one object. Hold one as a member and start routines through it; destroying
// it (or StopAll) ends them. A copy starts with no routines: they stay with the object that
// started them. Starting needs a running engine; without one the handle is empty.
class RoutineOwner {
public:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) {}
    RoutineOwner& operator=(const RoutineOwner&) { return *this; }
    ~RoutineOwner() { StopAll(); }

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Routine routine) { return Start(std::string(), std::move(routine)); }
    RoutineHandle Start(std::string name, Routine routine);
    void Stop(std::string_view name);
    void Stop(const RoutineHandle& handle);
    void StopAll();
    bool IsRunning(std::string_view name) const;
    int runningCount() const;

private:
    friend class RoutineScheduler;
    detail::RoutineState* routines_ = nullptr;  // intrusive list of running routines
    RoutineScheduler* scheduler_ = nullptr;     // the scheduler they run on, while any do
};

// Keeps the routines waiting in each phase and resumes them when the engine reaches it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(RoutineOwner& owner, std::string name, Routine routine);
    void Stop(detail::RoutineState* state);

    // --- phases, called by the engine's frame loop ---
    void RunFixedStep();
    void RunFrame();  // next-frame, timed and predicate waits
    void RunEndOfFrame();

    std::size_t waitingCount() const;

    // The scheduler of the running engine (there is one engine at a time).
    static RoutineScheduler& current();
    static bool exists();
    static void SetCurrent(RoutineScheduler* scheduler);

    // Called by the waits from inside a running routine.
    void Suspend(detail::WaitKind kind, std::coroutine_handle<> at, double wakeTime = 0,
                 std::function<bool()> until = {});

private:
    void Resume(detail::RoutineState* state);
    void Finish(detail::RoutineState* state);
    void Unlink(detail::RoutineState* state);
    void ResumeList(std::vector<detail::RoutineState*>& list, std::vector<detail::RoutineState*>& spare);

    std::vector<detail::RoutineState*> fixed_, fixedSpare_;
    std::vector<detail::RoutineState*> frame_, frameSpare_;
    std::vector<detail::RoutineState*> endOfFrame_, endOfFrameSpare_;
    std::vector<detail::RoutineState*> timed_, timedSpare_;
    detail::RoutineState* running_ = nullptr;
    std::uint64_t nextId_ = 1;
    // States are pooled for the scheduler's life, so that a RoutineHandle can always read its
    // state and compare ids, and starting a routine does not allocate once the pool is warm.
    std::deque<detail::RoutineState> pool_;
    std::vector<detail::RoutineState*> free_;
};

}  // namespace engine
