#pragma once
// Measures that stand in for listening: level, clipping, brightness, silences and loop joins of
// 16-bit PCM, one channel at a time.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "content/audio/pcm.h"

namespace content::testing {

// One channel of the sound, at full scale 1.
inline std::vector<double> Channel(const Pcm& pcm, int channel) {
    std::vector<double> out(pcm.Frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = pcm.samples[i * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(channel)] / 32768.0;
    return out;
}

inline double Rms(const std::vector<double>& x, std::size_t first = 0, std::size_t count = SIZE_MAX) {
    count = std::min(count, x.size() - first);
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i) sum += x[i] * x[i];
    return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

// The share of samples at or within a hair of full scale.
inline double ClippedShare(const Pcm& pcm) {
    std::size_t clipped = 0;
    for (std::int16_t s : pcm.samples) clipped += (s >= 32700 || s <= -32700) ? 1 : 0;
    return pcm.samples.empty() ? 0 : static_cast<double>(clipped) / static_cast<double>(pcm.samples.size());
}

// Energy of the sample-to-sample differences over the energy of the signal: 2 for white noise,
// (2 sin(pi f / rate))^2 for a sine of frequency f, so small for sound that is mostly low tones.
inline double Brightness(const std::vector<double>& x) {
    double signal = 0, difference = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        signal += x[i] * x[i];
        difference += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return signal > 0 ? difference / signal : 0;
}

// Sign changes per second.
inline double ZeroCrossingRate(const std::vector<double>& x, int sampleRate) {
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0) != (x[i] < 0) ? 1 : 0;
    return x.empty() ? 0 : static_cast<double>(crossings) * sampleRate / static_cast<double>(x.size());
}

// The lowest level of any whole window of `seconds` (windows overlap by half).
inline double QuietestWindow(const std::vector<double>& x, int sampleRate, double seconds) {
    auto window = static_cast<std::size_t>(seconds * sampleRate);
    double quietest = Rms(x);
    for (std::size_t first = 0; first + window <= x.size(); first += window / 2)
        quietest = std::min(quietest, Rms(x, first, window));
    return quietest;
}

// The root mean square of the sample-to-sample steps: how far the signal usually moves.
inline double TypicalStep(const std::vector<double>& x) {
    double sum = 0;
    for (std::size_t i = 1; i < x.size(); ++i) sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    return x.size() < 2 ? 0 : std::sqrt(sum / static_cast<double>(x.size() - 1));
}

}  // namespace content::testing
