#pragma once
// Phase-accumulator oscillators. Saw and pulse are band-limited with PolyBLEP corrections so
// that bright notes do not alias into the soft high end of the mix.

#include "dsp_math.h"

namespace content::synth {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    Oscillator() = default;
    Oscillator(double frequency, double sampleRate, double startPhase = 0.0)
        : phase_(startPhase), increment_(frequency / sampleRate) {}

    void SetFrequency(double frequency, double sampleRate) { increment_ = frequency / sampleRate; }
    double Phase() const { return phase_; }

    // One sample of the wave, then the phase moves on by one step (plus `pitchBend` of a step,
    // for vibrato and glides: 0.01 raises this sample's frequency by 1 %).
    float Next(Wave wave, double pitchBend = 0.0) {
        double t = phase_, dt = increment_ * (1.0 + pitchBend);
        float value;
        switch (wave) {
        case Wave::Sine: value = SinCycle(t); break;
        case Wave::Triangle: value = static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t); break;
        case Wave::Saw: value = static_cast<float>(2.0 * t - 1.0 - Blep(t, dt)); break;
        case Wave::Square: {
            double half = t + 0.5 - static_cast<double>(static_cast<int>(t + 0.5));
            value = static_cast<float>((t < 0.5 ? 1.0 : -1.0) + Blep(t, dt) - Blep(half, dt));
            break;
        }
        default: value = 0; break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= static_cast<double>(static_cast<int>(phase_));
        return value;
    }

private:
    // The residual that rounds off a unit downward step at phase 0.
    static double Blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            double x = t / dt;
            return x + x - x * x - 1.0;
        }
        if (t > 1.0 - dt) {
            double x = (t - 1.0) / dt;
            return x * x + x + x + 1.0;
        }
        return 0;
    }

    double phase_ = 0;
    double increment_ = 0;
};

}  // namespace content::synth
