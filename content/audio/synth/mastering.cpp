/*
 * Turns float signals into 16-bit PCM and edits them in place beforehand. The loop joins, fade and
 * offset filter each work on one channel, so stereo needs a call per side. The finishing step
 * measures both sides together, picks one gain, then bends and rounds each sample.
 */
#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "filter.h"

namespace content::synth {

namespace {

// Above the knee the ceiling bends the signal smoothly towards full scale × kCeiling.
constexpr double kKnee = 0.6;
constexpr double kCeiling = 0.97;
// A loudness target never raises the level so far that peaks would pass this before the ceiling.
constexpr double kMaxPeakBeforeCeiling = 1.4;

// Bends the magnitude and restores the sign, so both polarities round alike: 1.4 gives z = 0.8 /
// 0.37 = 2.16 and comes out near 0.85.
float SoftCeiling(double x) {
    double a = x < 0 ? -x : x;
    if (a > kKnee) {
        double room = kCeiling - kKnee;
        double z = (a - kKnee) / room;
        a = kKnee + room * z / (1.0 + z);  // slope 1 at the knee, never above the ceiling
    }
    return static_cast<float>(x < 0 ? -a : a);
}

std::int16_t Quantise(float x) {
    // Adding 0.5 before the floor rounds to nearest; the clamp must precede the cast, which is
    // undefined out of range.
    double scaled = std::floor(static_cast<double>(x) * 32767.0 + 0.5);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

}  // namespace

void WrapTail(std::vector<float>& signal, std::size_t loopFrames) {
    // The modulo folds a tail longer than the loop round repeatedly: with 4 loop frames, sample 9
    // lands on 1. `loopFrames` must not be 0 here.
    for (std::size_t i = loopFrames; i < signal.size(); ++i) signal[(i - loopFrames) % loopFrames] += signal[i];
    signal.resize(loopFrames);
}

void CrossfadeLoop(std::vector<float>& signal, std::size_t loopFrames) {
    // The signal must hold at least `loopFrames` samples, since this subtraction is unsigned.
    std::size_t fade = std::min(signal.size() - loopFrames, loopFrames);
    for (std::size_t i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the weight is 0, so the loop restarts on the very sample that followed its last
        // one.
        signal[i] = signal[i] * w + signal[loopFrames + i] * (1.0f - w);
    }
    signal.resize(loopFrames);
}

void FadeOut(std::vector<float>& signal, std::size_t frames) {
    frames = std::min(frames, signal.size());
    std::size_t first = signal.size() - frames;
    for (std::size_t i = 0; i < frames; ++i) {
        // The i + 1 makes the last factor exactly 0; four frames give x = 0.75, 0.5, 0.25, 0.
        double x = 1.0 - static_cast<double>(i + 1) / static_cast<double>(frames);
        signal[first + i] *= static_cast<float>(x * x * (3.0 - 2.0 * x));
    }
}

void BlockDc(std::vector<float>& signal, double sampleRate) {
    DcBlocker dc(18.0, sampleRate);
    for (float& s : signal) s = dc.Process(s);
}

Pcm Finish(std::vector<float>& left, std::vector<float>& right, int sampleRate, Level level) {
    bool stereo = !right.empty();
    double sumSquares = 0, peak = 0;
    for (int side = 0; side < (stereo ? 2 : 1); ++side) {
        for (float s : side == 0 ? left : right) {
            sumSquares += static_cast<double>(s) * s;
            peak = std::max(peak, static_cast<double>(s < 0 ? -s : s));
        }
    }
    double gain = 1.0;
    // Silence keeps gain 1, avoiding a division by zero.
    if (peak > 0) {
        if (level.rms > 0) {
            double rms = std::sqrt(sumSquares / static_cast<double>(left.size() * (stereo ? 2 : 1)));
            // With a target of 0.1, an rms of 0.05 and a peak of 0.8, the wanted gain of 2 is held
            // to 1.75.
            gain = std::min(level.rms / rms, kMaxPeakBeforeCeiling / peak);
        } else {
            gain = level.peak / peak;
        }
    }
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = stereo ? 2 : 1;
    pcm.samples.resize(left.size() * static_cast<std::size_t>(pcm.channels));
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (stereo) {
            pcm.samples[2 * i] = Quantise(SoftCeiling(left[i] * gain));
            pcm.samples[2 * i + 1] = Quantise(SoftCeiling(right[i] * gain));
        } else {
            pcm.samples[i] = Quantise(SoftCeiling(left[i] * gain));
        }
    }
    return pcm;
}

}  // namespace content::synth
