#include "instrument.h"

#include <algorithm>
#include <vector>

#include "envelope.h"
#include "filter.h"
#include "oscillator.h"
#include "rng.h"

namespace content::synth {

namespace {

// Every note ends with this fade, so a ring-out cut at its last sample never clicks.
constexpr double kEndFadeSeconds = 0.02;
// Ring-outs stop once they have fallen this far (about -60 dB).
constexpr double kTailTimeConstants = 6.9;
// The plucked string's level, to match the other voices at the same velocity.
constexpr double kHarpGain = 1.8;
// A bubble sounds for this many time constants of its decay (about -43 dB).
constexpr double kBubbleTimeConstants = 5.0;
// The pads refresh their swept filter this often (in samples).
constexpr int kFilterUpdateInterval = 32;

long Frames(double seconds, double sampleRate) { return std::max(1L, static_cast<long>(seconds * sampleRate)); }

void FadeEnd(std::vector<float>& v, double sampleRate) {
    auto n = std::min<std::size_t>(v.size(), static_cast<std::size_t>(kEndFadeSeconds * sampleRate));
    std::size_t first = v.size() - n;
    for (std::size_t i = 0; i < n; ++i) v[first + i] *= static_cast<float>(n - i) / static_cast<float>(n + 1);
}

// A level that falls by 1/e every `seconds`.
struct Decay {
    double level, factor;
    Decay(double start, double seconds, double sampleRate) : level(start), factor(DecayFactor(seconds, sampleRate)) {}
    double Next() {
        double v = level;
        level *= factor;
        return v;
    }
};

// 1 while the note is held, then an exponential release.
struct Gate {
    long held;
    double factor;
    double level = 1.0;
    long n = 0;
    Gate(long heldFrames, double release, double sampleRate) : held(heldFrames), factor(DecayFactor(release, sampleRate)) {}
    double Next() {
        if (n++ >= held) level *= factor;
        return level;
    }
};

// A smoothstep rise over `frames` samples.
struct Rise {
    long frames;
    long n = 0;
    explicit Rise(long f) : frames(std::max(1L, f)) {}
    double Next() {
        if (n >= frames) return 1.0;
        double x = static_cast<double>(n++) / static_cast<double>(frames);
        return x * x * (3.0 - 2.0 * x);
    }
};

double Wrap(double phase) {
    auto whole = static_cast<double>(static_cast<long long>(phase));
    if (whole > phase) whole -= 1.0;
    return phase - whole;
}

// How much longer a lower note rings than A4: (440 / f)^power, from the MIDI number.
double RingScale(double midi, double power) { return Pow2(power * (69.0 - midi) / 12.0); }

double Cents(double cents) { return Pow2(cents / 1200.0); }

void RenderPad(const Note& note, double sr, bool glass, StereoBuffer& out) {
    AdsrShape shape;
    shape.attack = std::min(note.attack > 0 ? note.attack : (glass ? 2.6 : 1.8), note.length * 0.45);
    shape.decay = 1.5;
    shape.sustain = 0.85;
    shape.release = glass ? 1.2 : 1.0;
    long gate = Frames(note.length, sr);
    long total = gate + static_cast<long>(shape.release * kTailTimeConstants * sr);
    out.left.assign(static_cast<std::size_t>(total), 0.0f);
    out.right.assign(static_cast<std::size_t>(total), 0.0f);
    float* left = out.left.data();
    float* right = out.right.data();
    Rng rng(note.seed);
    const double down = Cents(glass ? -5 : -8), up = Cents(glass ? 5 : 8);
    // The glass bed's slow shared vibrato, as a pitch bend per sample.
    std::vector<float> shimmer;
    if (glass) {
        shimmer.resize(static_cast<std::size_t>(total));
        // (Every draw gets its own statement: the order of arguments is not fixed across compilers.)
        double rate = 0.23 + 0.1 * rng.Unit();
        Oscillator vibrato(rate, sr, rng.Unit());
        for (float& b : shimmer) b = 0.0012f * vibrato.Next(Wave::Sine);
    }
    for (int p = 0; p < note.pitchCount; ++p) {
        double f = MidiToHz(note.pitches[static_cast<std::size_t>(p)]);
        if (glass) {
            Oscillator l1(f * down, sr, rng.Unit()), r1(f * up, sr, rng.Unit());
            Oscillator l2(2 * f * down, sr, rng.Unit()), r2(2 * f * up, sr, rng.Unit());
            const float* bend = shimmer.data();
            for (long i = 0; i < total; ++i) {
                left[i] += 0.16f * (l1.Next(Wave::Sine, bend[i]) + 0.35f * l2.Next(Wave::Triangle, bend[i]));
                right[i] += 0.16f * (r1.Next(Wave::Sine, bend[i]) + 0.35f * r2.Next(Wave::Triangle, bend[i]));
            }
        } else {
            Oscillator a(f * down, sr, rng.Unit()), b(f * up, sr, rng.Unit()), body(f, sr, rng.Unit());
            for (long i = 0; i < total; ++i) {
                float c = 0.7f * body.Next(Wave::Triangle);
                left[i] += 0.13f * (a.Next(Wave::Saw) + c);
                right[i] += 0.13f * (b.Next(Wave::Saw) + c);
            }
        }
    }
    // The bed breathes: a slow sweep of the low-pass, opening as the chord swells in.
    Adsr envelope(shape, sr, gate);
    Svf filterLeft, filterRight;
    double sweepRate = 0.06 + 0.06 * rng.Unit();
    Oscillator sweep(sweepRate, sr, rng.Unit());
    const double base = (glass ? 2600.0 : 700.0) * (0.85 + 0.3 * note.velocity);
    for (long i = 0; i < total; ++i) {
        float e = envelope.Next();
        double lfo = sweep.Next(Wave::Sine);
        if (i % kFilterUpdateInterval == 0) {
            double cutoff = base * (1.0 + 0.45 * lfo) * (0.55 + 0.45 * e);
            filterLeft.Set(cutoff, 0.8, sr);
            filterRight.Set(cutoff * 1.04, 0.8, sr);
        }
        float gain = e * note.velocity;
        left[i] = filterLeft.Low(left[i]) * gain;
        right[i] = filterRight.Low(right[i]) * gain;
    }
    FadeEnd(out.left, sr);
    FadeEnd(out.right, sr);
}

// Two-operator FM: a sine whose phase is pushed by a second sine at `ratio` times the pitch.
void RenderFm(const Note& note, double sr, double ratio, double index, double ring, std::vector<float>& out) {
    double midi = note.pitches[0];
    double f = MidiToHz(midi);
    double tau = ring * RingScale(midi, 0.4);
    long gate = Frames(note.length, sr);
    long total = std::min(gate + Frames(0.3 * kTailTimeConstants, sr), Frames(tau * kTailTimeConstants, sr));
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Rng rng(note.seed);
    Oscillator modulator(f * ratio, sr, 0.0);
    Oscillator shimmer(f * 4.0 * Cents(3), sr, rng.Unit());
    double carrier = 0, step = f / sr;
    Decay amplitude(note.velocity, tau, sr);
    Decay brightness(index * (0.6 + 0.4 * note.velocity), 0.22, sr);
    Decay shimmerLevel(0.08, tau * 0.25, sr);
    Gate gateLevel(gate, 0.3, sr);
    Rise attack(Frames(0.003, sr));
    constexpr double kRadiansToCycles = 1.0 / kTwoPi;
    for (long i = 0; i < total; ++i) {
        double mod = modulator.Next(Wave::Sine) * (brightness.Next() + 0.15 * index);
        double v = SinCycle(Wrap(carrier + mod * kRadiansToCycles)) + shimmerLevel.Next() * shimmer.Next(Wave::Sine);
        carrier = Wrap(carrier + step);
        out[static_cast<std::size_t>(i)] = static_cast<float>(v * amplitude.Next() * gateLevel.Next() * attack.Next());
    }
}

// Plucked string: a delay line one period long, fed a soft burst and averaged on every pass.
void RenderHarp(const Note& note, double sr, std::vector<float>& out) {
    double midi = note.pitches[0];
    double f = MidiToHz(midi);
    double period = sr / f;
    // The loop delays by the line, half a sample for the average and `fraction` for the all-pass.
    int length = std::max(2, static_cast<int>(period - 0.6));
    double fraction = period - 0.5 - length;
    double c = (1.0 - fraction) / (1.0 + fraction);
    double ring = 2.8 * RingScale(midi, 0.5);
    double loss = Exp(-period / (ring * sr));
    long gate = Frames(note.length, sr);
    long total = std::min(gate + Frames(0.35 * kTailTimeConstants, sr), Frames(ring * kTailTimeConstants, sr));
    out.assign(static_cast<std::size_t>(total), 0.0f);

    std::vector<float> line(static_cast<std::size_t>(length));
    Rng rng(note.seed);
    OnePoleLowPass soften(f * 5.0, sr);
    for (int i = 0; i < length; ++i) {
        // A rounded pluck: a half sine shape with a little filtered noise for the string's grain.
        double shape = SinCycle(0.5 * i / length);
        line[static_cast<std::size_t>(i)] = static_cast<float>(note.velocity * (0.8 * shape + 0.5 * soften.Process(static_cast<float>(rng.Signed()))));
    }
    double previous = 0, apIn = 0, apOut = 0;
    std::size_t at = 0;
    Gate gateLevel(gate, 0.35, sr);
    DcBlocker dc(25.0, sr);
    // The pluck's first instant is bright noise; a gentle attack and a low-pass round it off.
    Rise attack(Frames(0.002, sr));
    OnePoleLowPass tone(std::max(2500.0, f * 5.0), sr);
    for (long i = 0; i < total; ++i) {
        double y = line[at];
        double average = 0.5 * (y + previous);
        previous = y;
        double allPass = c * average + apIn - c * apOut;
        apIn = average;
        apOut = allPass;
        line[at] = static_cast<float>(allPass * loss);
        if (++at == line.size()) at = 0;
        out[static_cast<std::size_t>(i)] = tone.Process(dc.Process(static_cast<float>(kHarpGain * y * gateLevel.Next() * attack.Next())));
    }
}

void RenderMarimba(const Note& note, double sr, std::vector<float>& out) {
    double midi = note.pitches[0];
    double f = MidiToHz(midi);
    double tau = 0.45 * RingScale(midi, 0.4);
    long gate = Frames(note.length, sr);
    long total = std::min(gate + Frames(0.3 * kTailTimeConstants, sr), Frames(tau * kTailTimeConstants, sr));
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Rng rng(note.seed);
    Oscillator fundamental(f, sr), fourth(f * 3.93, sr, rng.Unit()), tenth(f * 9.9, sr, rng.Unit());
    Decay a1(note.velocity, tau, sr), a4(0.35 * note.velocity, 0.07, sr), a10(0.07 * note.velocity, 0.018, sr);
    Gate gateLevel(gate, 0.3, sr);
    Rise attack(Frames(0.0015, sr));
    for (long i = 0; i < total; ++i) {
        double v = fundamental.Next(Wave::Sine) * a1.Next() + fourth.Next(Wave::Sine) * a4.Next() + tenth.Next(Wave::Sine) * a10.Next();
        out[static_cast<std::size_t>(i)] = static_cast<float>(v * gateLevel.Next() * attack.Next());
    }
}

void RenderBubblePluck(const Note& note, double sr, std::vector<float>& out) {
    double midi = note.pitches[0];
    double f = MidiToHz(midi);
    double tau = 0.28 * RingScale(midi, 0.3);
    long gate = Frames(note.length, sr);
    long total = std::min(gate + Frames(0.12 * kTailTimeConstants, sr), Frames(tau * kTailTimeConstants, sr));
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Oscillator tone(f, sr);
    Svf filter;
    Decay glide(0.22, 0.018, sr);        // the pitch starts this far below and rises into the note
    Decay sweep(9.0, 0.05, sr);          // the resonance sweeps down from high above the pitch
    Decay amplitude(note.velocity, tau, sr);
    Gate gateLevel(gate, 0.12, sr);
    Rise attack(Frames(0.002, sr));
    for (long i = 0; i < total; ++i) {
        double s = sweep.Next();
        if (i % 8 == 0) filter.Set(f * (1.6 + s), 3.2, sr);
        double v = filter.Low(tone.Next(Wave::Triangle, -glide.Next()));
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.8 * v * amplitude.Next() * gateLevel.Next() * attack.Next());
    }
}

void RenderOcarina(const Note& note, double sr, std::vector<float>& out) {
    double f = MidiToHz(note.pitches[0]);
    long gate = Frames(note.length, sr);
    long total = gate + Frames(0.22 * kTailTimeConstants, sr);
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Rng rng(note.seed);
    double vibratoRate = 4.8 + 0.6 * rng.Unit();
    Oscillator tone(f, sr), octave(2 * f, sr), vibrato(vibratoRate, sr, rng.Unit());
    Svf breathFilter(f * 2.0, 2.0, sr);
    Rise attack(Frames(0.09, sr)), vibratoDepth(Frames(0.45, sr));
    Decay breath(0.6, 0.12, sr);
    Gate gateLevel(gate, 0.22, sr);
    for (long i = 0; i < total; ++i) {
        double bend = 0.0045 * vibratoDepth.Next() * vibrato.Next(Wave::Sine);
        double noise = breathFilter.Band(static_cast<float>(rng.Signed())) * (0.05 + breath.Next());
        double v = tone.Next(Wave::Sine, bend) + 0.16 * octave.Next(Wave::Sine, bend) + 0.1 * noise;
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.7 * note.velocity * v * attack.Next() * gateLevel.Next());
    }
}

void RenderBass(const Note& note, double sr, std::vector<float>& out) {
    double f = MidiToHz(note.pitches[0]);
    AdsrShape shape{0.035, 0.9, 0.72, 0.25};
    long gate = Frames(note.length, sr);
    long total = gate + static_cast<long>(shape.release * kTailTimeConstants * sr);
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Oscillator one(f, sr), two(2 * f, sr), three(3 * f, sr);
    Adsr envelope(shape, sr, gate);
    Decay pluck(0.25, 0.12, sr);  // a little extra upper partial at the start gives the note an edge
    for (long i = 0; i < total; ++i) {
        double p = pluck.Next();
        double v = one.Next(Wave::Sine) + (0.22 + p) * two.Next(Wave::Sine) + (0.06 + 0.3 * p) * three.Next(Wave::Sine);
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.75 * note.velocity * v * envelope.Next());
    }
}

void RenderKick(const Note& note, double sr, std::vector<float>& out) {
    long total = Frames(0.16 * kTailTimeConstants, sr);
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Oscillator tone(46.0, sr);
    Decay drop(1.2, 0.03, sr);  // starts a little over an octave higher and falls to 46 Hz
    Decay amplitude(note.velocity, 0.16, sr);
    Rise attack(Frames(0.002, sr));
    for (long i = 0; i < total; ++i) {
        double v = tone.Next(Wave::Sine, drop.Next());
        out[static_cast<std::size_t>(i)] = static_cast<float>(v * amplitude.Next() * attack.Next());
    }
}

void RenderShaker(const Note& note, double sr, std::vector<float>& out) {
    long total = Frames(0.035 * kTailTimeConstants, sr);
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Rng rng(note.seed);
    Svf band(std::min(4800.0, sr * 0.3), 1.1, sr);
    Decay amplitude(note.velocity, 0.035, sr);
    Rise attack(Frames(0.004, sr));
    for (long i = 0; i < total; ++i) {
        double v = band.Band(static_cast<float>(rng.Signed()));
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * v * amplitude.Next() * attack.Next());
    }
}

// A bubble rings at its resonance and rises in pitch as it shrinks and closes.
void RenderBubble(const Note& note, double sr, std::vector<float>& out) {
    double f = MidiToHz(note.pitches[0]);
    double tau = 0.05 * RingScale(note.pitches[0] - 12, 0.5);
    long total = Frames(tau * kBubbleTimeConstants, sr);
    out.assign(static_cast<std::size_t>(total), 0.0f);
    Oscillator tone(f, sr);
    Decay amplitude(note.velocity, tau, sr);
    Rise attack(Frames(0.0015, sr));
    // The pitch climbs by 35 % of itself per time constant for as long as the bubble sounds, and
    // the last 40 % of its life also fades out smoothly, so it never lingers on one tone.
    const double riseRate = 0.35 / (tau * sr);
    const long fadeFrom = total * 6 / 10;
    for (long i = 0; i < total; ++i) {
        double fade = 1.0;
        if (i > fadeFrom) {
            double x = static_cast<double>(total - i) / static_cast<double>(total - fadeFrom);
            fade = x * x * (3.0 - 2.0 * x);
        }
        double v = tone.Next(Wave::Sine, riseRate * static_cast<double>(i));
        out[static_cast<std::size_t>(i)] = static_cast<float>(v * amplitude.Next() * attack.Next() * fade);
    }
}

}  // namespace

void RenderNote(const Note& note, double sampleRate, StereoBuffer& out) {
    out.right.clear();
    switch (note.instrument) {
    case Instrument::WarmPad: RenderPad(note, sampleRate, false, out); return;
    case Instrument::GlassPad: RenderPad(note, sampleRate, true, out); return;
    case Instrument::Bell: RenderFm(note, sampleRate, 2.0, 1.6, 1.3, out.left); break;
    case Instrument::Glass: RenderFm(note, sampleRate, 3.5, 0.8, 0.8, out.left); break;
    case Instrument::Harp: RenderHarp(note, sampleRate, out.left); break;
    case Instrument::Marimba: RenderMarimba(note, sampleRate, out.left); break;
    case Instrument::BubblePluck: RenderBubblePluck(note, sampleRate, out.left); break;
    case Instrument::Ocarina: RenderOcarina(note, sampleRate, out.left); break;
    case Instrument::Bass: RenderBass(note, sampleRate, out.left); break;
    case Instrument::Kick: RenderKick(note, sampleRate, out.left); break;
    case Instrument::Shaker: RenderShaker(note, sampleRate, out.left); break;
    case Instrument::Bubble: RenderBubble(note, sampleRate, out.left); break;
    }
    FadeEnd(out.left, sampleRate);
}

}  // namespace content::synth
