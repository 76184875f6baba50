#pragma once
// ParticleEmitter: emits, moves and ages particles, and draws them as quads that face the
// camera. Particles are emitted at a rate and in bursts while the emitter plays, live for a
// lifetime, start with a speed, size and colour drawn from ranges, and change size and alpha
// over their life. They are simulated in the frame update (scaled time) in the emitter's local
// space or in world space, with or without a window.
//
// Playing: Play() starts emitting; Stop() stops emitting while the particles already out live
// on, Stop(StopMode::Clear) removes them too; Simulate(t) runs the emitter ahead by t seconds
// at once. Particles keep ageing while any are alive, playing or not.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleEmitter : public Renderer {
    ENGINE_COMPONENT(ParticleEmitter)

    // --- value types ---
    // A value drawn uniformly between two bounds (equal bounds: a constant).
    struct Range {
        float min = 0, max = 0;
        constexpr Range() = default;
        constexpr Range(float value) : min(value), max(value) {}
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    };
    // A colour drawn between two colours.
    struct ColorRange {
        Color a = Color::white, b = Color::white;
        constexpr ColorRange() = default;
        constexpr ColorRange(Color c) : a(c), b(c) {}
        constexpr ColorRange(Color lo, Color hi) : a(lo), b(hi) {}
    };
    // A factor over a particle's life (0 at birth, 1 at death), linear between keys; a curve
    // with no keys is 1 throughout.
    struct Curve {
        struct Key { float time, value; };
        std::vector<Key> keys;
        float Evaluate(float t) const;
        static Curve Linear(float from, float to) { return Curve{{{0, from}, {1, to}}}; }
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
    };
    enum class SimulationSpace { Local, World };
    // Where particles start and which way they go, in the emitter's local space.
    enum class Shape {
        Cone,    // from a disc of `shapeRadius` in the x–y plane, within `coneAngle` of +z
        Sphere,  // from a ball of `shapeRadius`, in every direction
    };
    enum class StopMode { StopEmitting, Clear };

    // A particle as read from the emitter: position and velocity in world space, its size and
    // colour as they are now.
    struct Particle {
        Vector3 position, velocity;
        float size = 0, startSize = 0;
        Color color, startColor;
        float remainingLifetime = 0, startLifetime = 0;
    };

    // --- settings ---
    float duration = 5.0f;  // one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    Range startLifetime{5.0f};
    Range startSpeed{5.0f};
    Range startSize{1.0f};
    ColorRange startColor;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    Curve sizeOverLifetime;
    Curve alphaOverLifetime;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;  // degrees
    Vector3 acceleration{0, 0, 0};  // in the simulation space, units per second squared
    float drag = 0.0f;              // velocity *= 1 / (1 + dt · drag)
    // The seed of this emitter's own random sequence (it never draws on the shared generator);
    // 0 picks a distinct seed for each emitter.
    std::uint32_t randomSeed = 0;

    // --- playing ---
    void Play();
    void Stop(StopMode mode = StopMode::StopEmitting);
    void Clear();
    // Runs the emitter ahead by `seconds` at once, emitting as if it played; with `restart`
    // it starts from an empty emitter at the start of its cycle.
    void Simulate(float seconds, bool restart = true);
    // Emits `count` particles now.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Particles are alive or the emitter will still emit.
    bool IsAlive() const;
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies up to out.size() live particles (oldest first) and returns how many.
    int GetParticles(std::span<Particle> out) const;
    std::vector<Particle> GetParticles() const;

    Bounds bounds() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Live {
        Vector3 position, velocity;  // in the simulation space
        float startSize, startLifetime, age;
        Color startColor;
    };

    void Step(float dt);
    void EmitOne(float age);
    void EmitDuring(float from, float to);
    float Random01();
    float Pick(Range r) { return r.min + (r.max - r.min) * Random01(); }
    float SizeScale() const;
    Particle Read(const Live& p) const;

    // The random sequence's state; a copied emitter starts a sequence of its own.
    struct RandomState {
        std::uint32_t value;
        RandomState();
        RandomState(const RandomState&) : RandomState() {}
        RandomState& operator=(const RandomState&) { return *this; }
    };

    std::vector<Live> particles_;
    float time_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    RandomState random_;
};

}  // namespace engine
