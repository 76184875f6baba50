/*
 * Simulates particles on the CPU and hands them out in world space. Update calls Step, which first
 * ages and moves the live particles, then drops the expired ones, then lets EmitDuring work out
 * the births that fall within the frame. EmitOne creates each particle and moves it on by the time
 * since its birth. Live particles stay in the simulation space, and Read converts them and applies
 * the lifetime curves on request. playing_ and emitting_ are separate because a finished one-shot
 * emitter plays on until its last particle dies.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Simulate() runs ahead in steps no longer than this, as frames would.
constexpr float kSimulateStep = 1.0f / 30.0f;
// A cycle shorter than this counts as this long (a zero duration would never advance).
constexpr float kShortestCycle = 1e-3f;
// A sum of 0.9995 still yields a particle and leaves a carry of -0.0005, so the excess is paid
// back by later frames.
constexpr float kRateRounding = 1e-3f;

std::uint32_t NextAutoSeed() {
    static std::uint32_t counter = 0;
    // A scrambled counter: distinct, non-zero seeds that do not depend on the clock.
    std::uint32_t x = ++counter * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    // Zero must not come out, because the xorshift in Random01 would stay at zero for good.
    return x ? x : 1u;
}
}  // namespace

ParticleEmitter::RandomState::RandomState() : value(NextAutoSeed()) {}

// Keys must be in ascending time order. With keys (0, 1) and (1, 0), t = 0.25 gives 1 - 0.25 =
// 0.75; outside the keys the nearest end value holds.
float ParticleEmitter::Curve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key &a = keys[i], &b = keys[i + 1];
        if (t <= b.time) return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time) : b.value;
    }
    return keys.back().value;
}

float ParticleEmitter::Random01() {
    // xorshift32: small, fast and good enough for scattering particles.
    std::uint32_t x = random_.value;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_.value = x;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never
    // reaches 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    // The seed is applied only when starting from a stop; calling Play() on a playing emitter
    // continues its random sequence.
    if (!playing_) {
        playing_ = true;
        if (randomSeed != 0) random_.value = randomSeed;
    }
    // A finished one-shot cycle leaves time_ at its end, so it has to be rewound before it can
    // emit again.
    if (!looping && time_ >= duration) time_ = 0;
    emitting_ = true;
}

void ParticleEmitter::Stop(StopMode mode) {
    playing_ = false;
    emitting_ = false;
    time_ = 0;
    rateCarry_ = 0;
    if (mode == StopMode::Clear) particles_.clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Simulate(float seconds, bool restart) {
    if (restart) {
        particles_.clear();
        time_ = 0;
        rateCarry_ = 0;
        if (randomSeed != 0) random_.value = randomSeed;
    }
    // Step emits only while both flags are set, so they are forced on for the run. An emitter that
    // was not playing gets its old flags back but keeps the new particles and time.
    const bool wasPlaying = playing_, wasEmitting = emitting_;
    playing_ = true;
    emitting_ = true;
    for (float left = std::max(0.0f, seconds); left > 0;) {
        // Simulating 0.05 s takes one step of about 0.033 s and one of about 0.017 s.
        const float dt = std::min(left, kSimulateStep);
        Step(dt);
        left -= dt;
    }
    if (!wasPlaying) {
        playing_ = false;
        emitting_ = wasEmitting;
    }
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(0.0f);
}

bool ParticleEmitter::IsAlive() const { return !particles_.empty() || (playing_ && emitting_); }

void ParticleEmitter::Update() {
    // Leftover particles are stepped even after Stop(), so that they can age and die.
    if (playing_ || !particles_.empty()) Step(Time::deltaTime);
}

void ParticleEmitter::Step(float dt) {
    if (dt <= 0) return;
    // This form stays positive for long frames, so drag slows a particle but never reverses it: dt
    // 0.5 with drag 2 halves the velocity.
    const float damping = drag > 0 ? 1.0f / (1.0f + dt * drag) : 1.0f;
    for (Live& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + acceleration * dt) * damping;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Live& p) { return p.age >= p.startLifetime; }),
                     particles_.end());
    // Births come after the movement above, because EmitOne already moves a new particle up to the
    // end of the frame.
    if (playing_ && emitting_) EmitDuring(time_, time_ + dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Splits the frame at cycle ends. With a cycle of 5 s, the frame 4.9 to 5.2 becomes 4.9 to 5 and
// then 0 to 0.2. Both t and to shift back by a cycle, so to minus a birth time remains the age at
// the frame's end.
void ParticleEmitter::EmitDuring(float from, float to) {
    const float cycle = std::max(duration, kShortestCycle);
    float t = from;
    while (t < to) {
        const float segmentEnd = std::min(to, cycle);
        // The interval includes its start but not its end, so a burst on a frame boundary fires
        // once, and one at or beyond the cycle's length does not fire.
        for (const Burst& b : bursts)
            if (b.time >= t && b.time < segmentEnd)
                for (int i = 0; i < b.count; ++i) EmitOne(to - b.time);
        // The fraction is carried over: at 10 per second, a frame of 1/30 s adds a third, giving
        // one particle about every third frame.
        rateCarry_ += std::max(0.0f, rateOverTime) * (segmentEnd - t);
        // The small allowance keeps rounding in the running sum from losing a particle.
        const int n = static_cast<int>(rateCarry_ + kRateRounding);
        rateCarry_ -= static_cast<float>(n);
        // Spread over the segment, so that a long frame does not emit in one clump.
        for (int i = 0; i < n; ++i) {
            // Births sit at the middle of equal slices: two of them fall at 25% and 75% of the
            // segment.
            const float at = t + (segmentEnd - t) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            EmitOne(to - at);
        }
        t = segmentEnd;
        if (t >= cycle) {
            if (!looping) {
                emitting_ = false;
                time_ = cycle;
                return;
            }
            t -= cycle;
            to -= cycle;
        }
    }
    time_ = t;
}

void ParticleEmitter::EmitOne(float age) {
    // At the limit a new particle is dropped before any random number is drawn; older ones are not
    // replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 position, direction;
    if (shape == Shape::Sphere) {
        // A uniform direction, and a distance that fills the ball evenly.
        const float z = Random01() * 2.0f - 1.0f, around = Random01() * 2.0f * Pi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(r * std::cos(around), r * std::sin(around), z);
        // The cube root makes up for the volume growing with the cube of the distance: a draw of
        // 0.5 lands at about 0.79 of the radius.
        position = direction * (shapeRadius * std::cbrt(Random01()));
    } else {
        // The square root does the same for the disc's area: a draw of 0.5 lands at about 0.71 of
        // the radius.
        const float around = Random01() * 2.0f * Pi, reach = std::sqrt(Random01());
        const Vector3 radial(std::cos(around), std::sin(around), 0.0f);
        position = radial * (shapeRadius * reach);
        // Uniform over the cone's cap of directions.
        const float cosMax = std::cos(coneAngle * Deg2Rad);
        // Runs from 1 on the axis down towards cosMax at the rim; a cone angle of 0 sends
        // everything along +z.
        const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float spin = Random01() * 2.0f * Pi;
        direction = Vector3(sinTheta * std::cos(spin), sinTheta * std::sin(spin), cosTheta);
    }
    Live p;
    p.velocity = direction * Pick(startSpeed);
    p.position = position;
    if (simulationSpace == SimulationSpace::World) {
        // The transform is applied once, at birth, so moving the emitter later does not drag these
        // particles along.
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The floor keeps Read from dividing by zero when it computes the share of life passed.
    p.startLifetime = std::max(1e-4f, Pick(startLifetime));
    p.startSize = Pick(startSize);
    p.startColor = Color::Lerp(startColor.a, startColor.b, Random01());
    p.age = 0;
    // Catch up with the part of the frame after its birth.
    if (age > 0) {
        p.age = age;
        // Applies the same formula as Step, in a single step over the whole age.
        p.velocity = (p.velocity + acceleration * age) * (drag > 0 ? 1.0f / (1.0f + age * drag) : 1.0f);
        p.position += p.velocity * age;
        // A particle that would already be dead by the end of the frame is not stored.
        if (p.age >= p.startLifetime) return;
    }
    particles_.push_back(p);
}

float ParticleEmitter::SizeScale() const {
    if (simulationSpace == SimulationSpace::World) return 1.0f;
    const Vector3 s = transform().lossyScale();
    // Averages the axes' absolute scales, since a particle has a single size: a scale of (2, 1,
    // -3) gives 2.
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

ParticleEmitter::Particle ParticleEmitter::Read(const Live& p) const {
    Particle out;
    const float life = Mathf::Clamp01(p.age / p.startLifetime);
    if (simulationSpace == SimulationSpace::Local) {
        // Uses the current transform, so local particles follow the emitter as it moves.
        const Matrix4x4& m = transform().localToWorldMatrix();
        out.position = m.MultiplyPoint3x4(p.position);
        out.velocity = m.MultiplyVector(p.velocity);
    } else {
        out.position = p.position;
        out.velocity = p.velocity;
    }
    out.startSize = p.startSize;
    out.size = p.startSize * sizeOverLifetime.Evaluate(life) * SizeScale();
    out.startColor = p.startColor;
    out.color = p.startColor;
    out.color.a = p.startColor.a * alphaOverLifetime.Evaluate(life);
    out.startLifetime = p.startLifetime;
    out.remainingLifetime = p.startLifetime - p.age;
    return out;
}

int ParticleEmitter::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = Read(particles_[i]);
    return static_cast<int>(n);
}

std::vector<ParticleEmitter::Particle> ParticleEmitter::GetParticles() const {
    std::vector<Particle> out(particles_.size());
    GetParticles(out);
    return out;
}

Bounds ParticleEmitter::bounds() const {
    if (particles_.empty()) return Bounds(transform().position(), Vector3::zero);
    Particle first = Read(particles_.front());
    // Starting from a particle's box keeps the emitter's own position out of the result once the
    // particles have left it.
    Bounds b(first.position, Vector3::one * first.size);
    for (const Live& live : particles_) {
        Particle p = Read(live);
        b.Encapsulate(Bounds(p.position, Vector3::one * p.size));
    }
    return b;
}

}  // namespace engine
