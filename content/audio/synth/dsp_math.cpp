#include "dsp_math.h"

#include <cmath>

namespace content::synth {

double Sin(double x) {
    // Reduce to [-pi, pi] by whole turns, then to [-pi/2, pi/2] by the symmetry sin(pi - r).
    double turns = std::floor(x / kTwoPi + 0.5);
    double r = x - turns * kTwoPi;
    if (r > kPi / 2) r = kPi - r;
    if (r < -kPi / 2) r = -kPi - r;
    double r2 = r * r;
    // Taylor series to r^17: the first omitted term is below 1e-16 on the reduced range.
    double term = r, sum = r;
    for (int n = 2; n <= 16; n += 2) {
        term *= -r2 / (n * (n + 1));
        sum += term;
    }
    return sum;
}

double Cos(double x) { return Sin(x + kPi / 2); }

double Tan(double x) { return Sin(x) / Cos(x); }

double Exp(double x) {
    // e^x = 2^k e^r with |r| <= ln2 / 2; ldexp is exact.
    double k = std::floor(x / kLn2 + 0.5);
    double r = x - k * kLn2;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 14; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double Pow2(double x) { return Exp(x * kLn2); }

double MidiToHz(double midi) { return 440.0 * Pow2((midi - 69.0) / 12.0); }

double DbToGain(double db) { return Exp(db * (2.302585092994045684 / 20.0)); }

double DecayFactor(double seconds, double sampleRate) {
    if (seconds <= 0) return 0;
    return Exp(-1.0 / (seconds * sampleRate));
}

}  // namespace content::synth
