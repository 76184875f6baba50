#pragma once
// Effect: a timed state a cell creature suffers or enjoys (stunned, lunging, sucking, blind …).
// The creature keeps its effects in a list and advances each once per physics step; the effect
// ends itself when its time is up. Two effects are equal when their Ids are: a creature holds
// at most one effect per Id.

#include <cstddef>
#include <functional>
#include <memory>

namespace Stage::Cell {

class Creature;

class Effect : public std::enable_shared_from_this<Effect> {
public:
    // Both the kind and the identity of an effect.
    enum class Name : int {
        Stun = 0,
        Hunt = 1,
        Suck = 2,
        Blind = 3,
        EnabledDrag = 4,
        HealthPowerUp = 5,
        StaminaPowerUp = 6,
        Freeze = 7,
    };

    // `durationSeconds` is the subclass's Duration: the effect lasts its whole number of steps.
    Effect(Creature& creature, float durationSeconds);
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // --- overridable, in slot order ---
    bool operator==(const Effect& other) const { return Id() == other.Id(); }
    // Seconds.
    virtual float Duration() const = 0;
    virtual Name Id() const { return Type(); }
    virtual Name Type() const = 0;
    virtual void OnBegin() = 0;
    virtual void OnEnd() = 0;
    // A stun-type effect arrived: the base one ends without leaving the list itself.
    virtual void Cancel() { OnEnd(); }
    virtual void TryEnd() { End(); }
    // One physics step: progress, and the end once the duration is reached.
    virtual void Update();
    // The same effect was added again; the base one does nothing more.
    virtual void OnReset() {}

    // --- life ---
    float Progress() const { return duration > 0 ? static_cast<float>(progress) / static_cast<float>(duration) : 1.0f; }
    void Begin() { OnBegin(); }
    // Leaves the creature's list, then OnEnd.
    void End();
    // progress = 0, then OnReset.
    void Reset();

    Creature& creature;
    // Physics steps: the whole part of Duration x 30.
    const int duration;
    int progress = 0;
};

}  // namespace Stage::Cell

template <>
struct std::hash<Stage::Cell::Effect> {
    std::size_t operator()(const Stage::Cell::Effect& e) const noexcept { return std::hash<int>{}(static_cast<int>(e.Id())); }
};
