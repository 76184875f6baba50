#pragma once
// Sine, exponential and pitch functions built from +, -, *, / only, so that every build on every
// library produces the same bits (the C library's sin and exp may differ in the last place between
// versions, and a generated sound must be the same bytes everywhere).

namespace content::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kLn2 = 0.69314718055994530942;

// sin(x) for any finite x; error below 1e-15 for |x| < 1e4.
double Sin(double x);
double Cos(double x);
// tan(x) for |x| < pi / 2.
double Tan(double x);
// e^x for |x| < 700.
double Exp(double x);
// 2^x.
double Pow2(double x);
// Frequency in hertz of a (fractional) MIDI note number; 69 is A4 = 440 Hz.
double MidiToHz(double midi);
// Amplitude factor of a level in decibels.
double DbToGain(double db);
// The per-sample factor that makes a value fall to 1/e in `seconds`.
double DecayFactor(double seconds, double sampleRate);

// sin(2 pi phase) for phase in [0, 1], cheap enough for every sample of every oscillator:
// an odd polynomial on the quarter cycle around the nearest half-cycle point (error below 1e-7).
inline float SinCycle(double phase) {
    // Shift by whole half cycles onto [-1/4, 1/4]; an odd number of halves flips the sign.
    int halves = static_cast<int>(phase * 2.0 + 0.5);
    double x = (phase - 0.5 * halves) * kTwoPi;
    double x2 = x * x;
    double y = x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 +
                    x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
    return static_cast<float>((halves & 1) != 0 ? -y : y);
}

}  // namespace content::synth
