#include "clips.h"

#include <algorithm>
#include <vector>

#include "filter.h"
#include "instrument.h"
#include "mastering.h"
#include "oscillator.h"
#include "reverb.h"
#include "rng.h"

namespace content::synth {

namespace {

constexpr double kRate = kClipSampleRate;
constexpr double kClipPeak = 0.8;
constexpr double kElectroPeak = 0.75;  // its crackles peak; the hum under them sits near the music
constexpr double kClickPeak = 0.5;

using Signal = std::vector<float>;

std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

void AddAt(Signal& out, double seconds, const Signal& voice, float gain) {
    std::size_t first = At(seconds);
    for (std::size_t i = 0; i < voice.size() && first + i < out.size(); ++i) out[first + i] += gain * voice[i];
}

Signal Voice(Instrument instrument, float pitch, double length, float velocity, std::uint64_t seed) {
    Note n;
    n.instrument = instrument;
    n.length = length;
    n.pitches[0] = pitch;
    n.velocity = velocity;
    n.seed = seed;
    StereoBuffer b;
    RenderNote(n, kRate, b);
    return b.left;
}

// A chomp: a tone that falls from `from` towards `to` hertz, with a bite of band-passed noise.
Signal Chomp(double from, double to, double crunchHz, double tau, std::uint64_t seed) {
    Signal out(At(tau * 7));
    Rng rng(seed);
    Oscillator tone(to, kRate);
    Svf crunch(crunchHz, 1.5, kRate);
    double bend = from / to - 1.0, bendFactor = DecayFactor(tau * 0.8, kRate);
    double amplitude = 1.0, fall = DecayFactor(tau, kRate);
    double bite = 0.45, biteFall = DecayFactor(0.018, kRate);
    auto attack = static_cast<double>(At(0.003));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double rise = std::min(1.0, static_cast<double>(i) / attack);
        double v = tone.Next(Wave::Sine, bend) * amplitude + crunch.Band(static_cast<float>(rng.Signed())) * bite;
        out[i] = static_cast<float>(v * rise);
        bend *= bendFactor;
        amplitude *= fall;
        bite *= biteFall;
    }
    return out;
}

// A gulp: a short tone gliding by `ratio` (above 1 rises, below 1 falls) over its length.
Signal Gulp(double hz, double ratio, double tau) {
    Signal out(At(tau * 7));
    Oscillator tone(hz, kRate);
    double amplitude = 1.0, fall = DecayFactor(tau, kRate);
    auto attack = static_cast<double>(At(0.004));
    double glideFrames = tau * 1.5 * kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double x = std::min(1.0, static_cast<double>(i) / glideFrames);
        double bend = (ratio - 1.0) * x * x * (3.0 - 2.0 * x);
        out[i] = static_cast<float>(tone.Next(Wave::Sine, bend) * amplitude * std::min(1.0, static_cast<double>(i) / attack));
        amplitude *= fall;
    }
    return out;
}

// A little water around the sound, so it sits in the same sea as the music.
void AddRoom(Signal& signal, double room, float wet) {
    StereoBuffer wetBuffer(signal.size());
    Reverb reverb({room, 0.6, 0.0, 0.005}, kRate);
    reverb.Process(signal, wetBuffer, wet);
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] += wetBuffer.left[i];
}

Pcm FinishMono(Signal& signal, double peak) {
    BlockDc(signal, kRate);
    FadeOut(signal, At(0.03));
    Signal none;
    return Finish(signal, none, kClipSampleRate, Level{0, peak});
}

}  // namespace

Pcm RenderBubbleClip() {
    Signal out(At(0.55));
    Rng rng(0xB0BB1E);
    // The skin bursts: a very short tick of bright noise.
    Svf snap(2600.0, 1.0, kRate);
    double tick = 0.35, tickFall = DecayFactor(0.0015, kRate);
    for (std::size_t i = 0; i < At(0.012); ++i) {
        double rise = std::min(1.0, static_cast<double>(i) / static_cast<double>(At(0.0004)));
        out[i] += static_cast<float>(snap.Band(static_cast<float>(rng.Signed())) * tick * rise);
        tick *= tickFall;
    }
    AddAt(out, 0.004, Voice(Instrument::Bubble, 79, 0.1, 1.0f, rng.NextBits()), 1.0f);
    AddAt(out, 0.065, Voice(Instrument::Bubble, 86, 0.1, 0.55f, rng.NextBits()), 1.0f);
    AddAt(out, 0.12, Voice(Instrument::Bubble, 92, 0.1, 0.35f, rng.NextBits()), 1.0f);
    AddRoom(out, 0.45, 0.35f);
    return FinishMono(out, kClipPeak);
}

Pcm RenderPlayerEatClip() {
    Signal out(At(0.85));
    AddAt(out, 0.0, Chomp(360, 180, 1900, 0.06, 11), 1.0f);
    AddAt(out, 0.12, Chomp(400, 200, 2100, 0.06, 12), 0.9f);
    AddAt(out, 0.24, Gulp(230, 1.9, 0.07), 0.8f);
    // A small reward: two soft chime notes a fourth apart.
    AddAt(out, 0.3, Voice(Instrument::Bell, 88, 0.15, 0.5f, 13), 0.3f);
    AddAt(out, 0.37, Voice(Instrument::Bell, 93, 0.15, 0.45f, 14), 0.25f);
    AddRoom(out, 0.4, 0.3f);
    return FinishMono(out, kClipPeak);
}

Pcm RenderEnemyEatClip() {
    Signal out(At(0.6));
    AddAt(out, 0.0, Chomp(230, 110, 900, 0.075, 21), 1.0f);
    AddAt(out, 0.14, Chomp(215, 104, 800, 0.075, 22), 0.95f);
    AddAt(out, 0.27, Gulp(300, 0.5, 0.08), 0.75f);
    AddRoom(out, 0.5, 0.3f);
    return FinishMono(out, kClipPeak);
}

Pcm RenderElectroClip() {
    // Every periodic part repeats a whole number of times in the loop; the crackle, which does
    // not, is blended across the join.
    // 3.2 s holds 316 cycles of the hum, 8 of the sweep and 40 of the flutter, and is long enough
    // that the arcs do not fall into an obvious rhythm.
    constexpr double kLoopSeconds = 3.2, kBlendSeconds = 0.25;
    const std::size_t loop = At(kLoopSeconds);
    Signal out(loop + At(kBlendSeconds));
    Rng rng(0xE1EC7);
    Oscillator hum(98.75, kRate), undertone(49.375, kRate);
    Oscillator sweep(2.5, kRate), flutter(12.5, kRate);
    Svf body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double s = sweep.Next(Wave::Sine);
        if (i % 16 == 0) body.Set(1500.0 + 650.0 * s, 2.2, kRate);
        double v = body.Band(static_cast<float>(hum.Next(Wave::Saw) + 0.3 * undertone.Next(Wave::Square)));
        out[i] = static_cast<float>(v * (0.75 + 0.25 * flutter.Next(Wave::Sine)));
    }
    // Sparks: short bursts of bright noise at random moments, about 25 a second.
    Svf sparkFilter(3500.0, 0.8, kRate);
    std::size_t at = 0;
    while (true) {
        at += At(0.005 + 0.07 * rng.Unit());
        if (at >= out.size()) break;
        double level = 0.25 + 0.6 * rng.Unit();
        double fall = DecayFactor(0.001 + 0.003 * rng.Unit(), kRate);
        for (std::size_t i = at; i < out.size() && level > 1e-4; ++i) {
            out[i] += static_cast<float>(sparkFilter.High(static_cast<float>(rng.Signed())) * level);
            level *= fall;
        }
    }
    // Arcs: a few falling zaps at uneven moments.
    for (double start : {0.21, 0.77, 1.31, 2.02, 2.45}) {
        Oscillator zap(800.0, kRate);
        double bend = 2.5, bendFall = DecayFactor(0.025, kRate), level = 0.22, fall = DecayFactor(0.03, kRate);
        for (std::size_t i = At(start); i < out.size() && level > 1e-4; ++i) {
            out[i] += static_cast<float>(zap.Next(Wave::Square, bend) * level);
            bend *= bendFall;
            level *= fall;
        }
    }
    OnePoleLowPass soften(6000.0, kRate);
    for (float& s : out) s = soften.Process(s);
    BlockDc(out, kRate);
    CrossfadeLoop(out, loop);
    Signal none;
    return Finish(out, none, kClipSampleRate, Level{0, kElectroPeak});
}

Pcm RenderClickClip() {
    Signal out(At(0.08));
    Rng rng(0xC11C);
    Oscillator tone(1000.0, kRate), overtone(3000.0, kRate);
    Svf tickFilter(4200.0, 1.2, kRate);
    double bend = 0.5, bendFall = DecayFactor(0.008, kRate);
    double level = 1.0, fall = DecayFactor(0.011, kRate);
    double upper = 0.2, upperFall = DecayFactor(0.004, kRate);
    double tick = 0.15, tickFall = DecayFactor(0.002, kRate);
    auto attack = static_cast<double>(At(0.0006));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double rise = std::min(1.0, static_cast<double>(i) / attack);
        double v = tone.Next(Wave::Sine, bend) * level + overtone.Next(Wave::Sine) * upper +
                   tickFilter.Band(static_cast<float>(rng.Signed())) * tick;
        out[i] = static_cast<float>(v * rise);
        bend *= bendFall;
        level *= fall;
        upper *= upperFall;
        tick *= tickFall;
    }
    return FinishMono(out, kClickPeak);
}

}  // namespace content::synth
