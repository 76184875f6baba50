/*
 * Filters that take one sample per call and carry their history in members, so each signal needs
 * its own object and its samples must arrive in order. Coefficients come from the Exp and Tan of
 * dsp_math.h.
 */
#pragma once
// Filters of the synthesis: a one-pole smoother, a DC blocker and a state-variable filter
// (trapezoidal integration, stable at any cutoff and free to sweep).

#include "dsp_math.h"

namespace content::synth {

class OnePoleLowPass {
public:
    OnePoleLowPass() = default;
    OnePoleLowPass(double cutoff, double sampleRate) { SetCutoff(cutoff, sampleRate); }
    // The share of the gap to the input that each sample closes: 6000 Hz at 44,100 Hz gives about
    // 0.575.
    void SetCutoff(double cutoff, double sampleRate) { a_ = 1.0 - Exp(-kTwoPi * cutoff / sampleRate); }
    float Process(float x) {
        y_ += a_ * (x - y_);
        return static_cast<float>(y_);
    }

private:
    double a_ = 1.0;
    double y_ = 0;
};

// Removes the slow offset that envelopes and plucks leave (a high-pass around 20 Hz).
class DcBlocker {
public:
    DcBlocker(double cutoff, double sampleRate) : r_(Exp(-kTwoPi * cutoff / sampleRate)) {}
    float Process(float x) {
        // A constant input cancels in x - x1_, leaving an output that shrinks by r_ each sample.
        double y = x - x1_ + r_ * y1_;
        x1_ = x;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double r_;
    double x1_ = 0, y1_ = 0;
};

class Svf {
public:
    struct Out {
        float low, band, high;
    };

    Svf() = default;
    Svf(double cutoff, double q, double sampleRate) { Set(cutoff, q, sampleRate); }

    // Replaces the coefficients but keeps ic1_ and ic2_, so the cutoff can move in mid-signal. q
    // must not be zero.
    void Set(double cutoff, double q, double sampleRate) {
        // Keeps Tan's argument at or below 0.45 pi, short of the pole at pi / 2.
        double limit = sampleRate * 0.45;
        if (cutoff > limit) cutoff = limit;
        if (cutoff < 10.0) cutoff = 10.0;
        double g = Tan(kPi * cutoff / sampleRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Out Process(float input) {
        double v0 = input;
        double v3 = v0 - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(v0 - k_ * v1 - v2)};
    }
    float Low(float input) { return Process(input).low; }
    float Band(float input) { return Process(input).band; }
    float High(float input) { return Process(input).high; }

private:
    // Until Set runs, the zero coefficients silence low and band, and high passes the input
    // through.
    double k_ = 1.4142, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace content::synth
