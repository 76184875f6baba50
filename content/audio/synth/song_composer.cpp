/*
 * Expands a SongRecipe into timed notes. Compose cuts the form into segments of constant chord and
 * parts, then chooses one pad voicing per progression entry; the part passes build on these, so
 * both steps come first. Each pass appends to the shared notes_, which leaves the result grouped
 * by part and not sorted by start time. Harmony stays in scale degrees until Key::Pitch turns it
 * into MIDI numbers, and times are in seconds. Random choices stem from the recipe's seed, and as
 * every note draws its own seed from rng_, an added note or a moved pass shifts the seeds of the
 * notes after it.
 */
#include "song_composer.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "rng.h"

namespace content::synth {

namespace {

// Semitones above the tonic for each degree. Composer indexes the rows by the value of Mode, so
// their order must match that enum.
constexpr int kScaleSteps[][7] = {
    {0, 2, 4, 5, 7, 9, 11},   // Ionian
    {0, 2, 4, 6, 7, 9, 11},   // Lydian
    {0, 2, 4, 5, 7, 9, 10},   // Mixolydian
    {0, 2, 3, 5, 7, 9, 10},   // Dorian
    {0, 2, 3, 5, 7, 8, 10},   // Aeolian
};

// Registers, as MIDI numbers.
constexpr int kPadLow = 53, kPadHigh = 72;
constexpr int kBassLow = 38;
constexpr int kArpHighest = 88;
constexpr int kMelodyLowDegree = 7, kMelodyHighDegree = 15;  // an octave above the tonic and up
constexpr double kPanDriftSeconds = 13.0;                      // the arpeggio drifts across this often

// Rounds towards minus infinity where C++ division rounds towards zero. Degree -1 must fall in
// octave -1: -((1 + 6) / 7) = -1.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Key {
    int tonic;
    const int* steps;
    // Accepts degrees outside 0 to 6, negative ones too, by splitting off whole octaves. With
    // tonic 53 in Lydian, degree 8 is octave 1, step 1: 53 + 12 + 2 = 67.
    int Pitch(int degree) const {
        int octave = FloorDiv(degree, 7);
        return tonic + 12 * octave + steps[degree - 7 * octave];
    }
};

// The scale degrees of a chord on `root`, stacked in thirds.
std::vector<int> ChordDegrees(int root, bool sevenths, bool ninths) {
    // Degrees are left unreduced, so a chord on 5 is 5, 7, 9 and runs into the next octave. There
    // are at least three entries, which the voicing and arpeggio code relies on.
    std::vector<int> d{root, root + 2, root + 4};
    if (sevenths) d.push_back(root + 6);
    if (ninths) d.push_back(root + 8);
    return d;
}

// Matches in any octave. A negative difference is fine because the remainder is only compared with
// zero.
bool IsChordDegree(int degree, const std::vector<int>& chord) {
    for (int c : chord)
        if ((degree - c) % 7 == 0) return true;
    return false;
}

// The chord tone nearest `degree` (the lower one on a tie).
int SnapToChord(int degree, const std::vector<int>& chord) {
    // Trying the lower side first settles ties: degree 8 over the chord 0, 2, 4 becomes 7, not 9.
    // The result may leave the melody's range by a step, as when 15 over 2, 4, 6 becomes 16.
    for (int distance = 0; distance < 7; ++distance) {
        if (IsChordDegree(degree - distance, chord)) return degree - distance;
        if (IsChordDegree(degree + distance, chord)) return degree + distance;
    }
    return degree;
}

// A close voicing of the pitch classes inside the pad register that moves least from the last one.
std::vector<int> VoiceChord(const std::vector<int>& pitches, const std::vector<int>& previous) {
    std::vector<int> best;
    int bestCost = 1 << 30;
    // Each bottom note gives one candidate, with every pitch class placed in the octave that
    // starts there, so the root need not be lowest. Bottoms up to 61 reach at most 61 + 11 = 72,
    // so they always fit under kPadHigh and the assert below holds for any non-empty chord.
    for (int bottom = kPadLow; bottom < kPadLow + 12; ++bottom) {
        std::vector<int> v;
        for (int p : pitches) {
            int pc = ((p % 12) + 12) % 12;
            int n = bottom + ((pc - bottom) % 12 + 12) % 12;
            v.push_back(n);
        }
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        if (v.back() > kPadHigh) continue;
        int cost = 0;
        if (previous.empty()) {
            // With nothing to move from, the voicing centred nearest 62 wins. For pitches 53, 57,
            // 60, 67 that is 57, 60, 65, 67, since 57 + 67 - 124 = 0.
            cost = std::abs(v.front() + v.back() - 2 * 62);
        } else {
            // Voices are paired by rank from the bottom; if this chord has more voices than the
            // last, the extra ones are measured against its top note.
            for (std::size_t i = 0; i < v.size(); ++i) cost += std::abs(v[i] - previous[std::min(i, previous.size() - 1)]);
        }
        // The strict comparison keeps the lowest bottom among equal costs.
        if (cost < bestCost) {
            bestCost = cost;
            best = v;
        }
    }
    assert(!best.empty());
    return best;
}

// A stretch of bars with one chord and one set of parts.
struct Segment {
    // `chord` is an index into the progression, not a scale degree, so two entries with the same
    // root still count as different chords.
    int startBar, bars, chord;
    unsigned parts;
    int section;
};

// Bars are counted across the whole song, so the progression runs on through section changes and
// does not restart. A segment also ends at a section edge when the chord continues, because the
// parts may change there. Needs a non-empty progression and a non-zero barsPerChord.
std::vector<Segment> Segments(const SongRecipe& r) {
    std::vector<Segment> out;
    int bar = 0;
    for (std::size_t s = 0; s < r.sections.size(); ++s) {
        for (int b = 0; b < r.sections[s].bars; ++b, ++bar) {
            int chord = (bar / r.barsPerChord) % static_cast<int>(r.progression.size());
            if (!out.empty() && out.back().chord == chord && out.back().section == static_cast<int>(s)) {
                ++out.back().bars;
            } else {
                out.push_back({bar, 1, chord, r.sections[s].parts, static_cast<int>(s)});
            }
        }
    }
    return out;
}

// A melodic idea two bars long: where notes start (in half beats) and how the line moves.
struct Motif {
    std::vector<int> onsets;
    std::vector<int> degrees;
};

Motif MakeMotif(Rng& rng, const SongRecipe& r) {
    Motif m;
    int steps = 4 * r.beatsPerBar;  // two bars of half beats
    int degree = kMelodyLowDegree + 2 + rng.Below(4);
    // Stopping three half beats early leaves room for the last note to ring: in 4/4 the starts lie
    // between 0 and 12 of 16.
    for (int s = 0; s < steps - 3; ++s) {
        bool onBeat = s % 2 == 0;
        double chance = r.melodyDensity * (onBeat ? 1.3 : 0.6);
        // The first half beat gets a note without a draw, so a motif is never empty. With density
        // 0.35 the later chances are 0.455 on a beat and 0.21 off it.
        if (s != 0 && !rng.Chance(chance)) continue;
        static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, 3, -3, 0, 4};
        if (s != 0) degree += kMoves[rng.Below(10)];
        // The clamped value is carried on, so the next move starts from the edge of the range and
        // not from beyond it.
        degree = std::clamp(degree, kMelodyLowDegree, kMelodyHighDegree);
        m.onsets.push_back(s);
        m.degrees.push_back(degree);
    }
    return m;
}

// The same idea with its ending changed: how a phrase is answered.
Motif Vary(const Motif& m, Rng& rng) {
    Motif v = m;
    std::size_t n = v.degrees.size();
    // Only the last two notes move, by up to two degrees either way, and the rhythm is untouched.
    // A motif of one or two notes may change throughout.
    for (std::size_t i = n > 2 ? n - 2 : 0; i < n; ++i)
        v.degrees[i] = std::clamp(v.degrees[i] + (rng.Below(5) - 2), kMelodyLowDegree, kMelodyHighDegree);
    return v;
}

// Good for one Compose call: the voicings are appended and the notes are moved out at the end. It
// keeps a reference to the recipe, which must outlive it.
class Composer {
public:
    explicit Composer(const SongRecipe& r)
        : r_(r), key_{r.tonic, kScaleSteps[static_cast<int>(r.mode)]}, rng_(r.seed), beat_(60.0 / r.bpm) {}

    std::vector<ScoredNote> Compose() {
        segments_ = Segments(r_);
        VoiceAll();
        Pads();
        Arpeggios();
        Bass();
        Melody();
        Counter();
        Beat();
        Bubbles();
        return std::move(notes_);
    }

private:
    double BarStart(int bar) const { return bar * r_.BarSeconds(); }

    // Builds a single-pitch note; Pads fills in its own because it needs several pitches. Clamping
    // here lets callers add random variation to the velocity without checking its range.
    void Add(Part part, Instrument instrument, double start, double length, float pitch, float velocity, float pan) {
        Note n;
        n.instrument = instrument;
        n.start = start;
        n.length = length;
        n.pitches[0] = pitch;
        n.pitchCount = 1;
        n.velocity = std::clamp(velocity, 0.05f, 1.0f);
        n.pan = pan;
        n.seed = rng_.NextBits();
        notes_.push_back({n, part});
    }

    std::vector<int> Chord(int index) const { return ChordDegrees(r_.progression[static_cast<std::size_t>(index)], r_.sevenths, r_.ninths); }

    // Each chord is voiced against the one before it, so the order matters. Later rounds of the
    // progression reuse these voicings by index, and the first chord is not fitted to the last.
    void VoiceAll() {
        std::vector<int> previous;
        for (std::size_t c = 0; c < r_.progression.size(); ++c) {
            std::vector<int> pitches;
            for (int d : Chord(static_cast<int>(c))) pitches.push_back(key_.Pitch(d));
            previous = VoiceChord(pitches, previous);
            voicings_.push_back(previous);
        }
    }

    void Pads() {
        bool wasPlaying = false;
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const Segment& s = segments_[i];
            if (!(s.parts & kPad)) {
                wasPlaying = false;
                continue;
            }
            // One held chord across neighbouring segments that keep both the chord and the pad.
            int bars = s.bars;
            // Segments splits a continuing chord at section edges, and this joins it again so the
            // pad is not struck twice. `s` still refers to the first segment, which gives the
            // start.
            while (i + 1 < segments_.size() && segments_[i + 1].chord == s.chord && (segments_[i + 1].parts & kPad)) {
                bars += segments_[++i].bars;
            }
            const std::vector<int>& v = voicings_[static_cast<std::size_t>(s.chord)];
            Note n;
            n.instrument = r_.pad;
            n.start = BarStart(s.startBar);
            // The small excess makes neighbouring chords overlap slightly.
            n.length = bars * r_.BarSeconds() + 0.05;
            n.pitchCount = static_cast<int>(std::min<std::size_t>(v.size(), kMaxNotePitches));
            for (int p = 0; p < n.pitchCount; ++p) n.pitches[static_cast<std::size_t>(p)] = static_cast<float>(v[static_cast<std::size_t>(p)]);
            n.velocity = 0.8f + 0.1f * static_cast<float>(rng_.Signed());
            // A pad that follows silence swells in over a longer attack than one that takes over
            // from another chord.
            n.attack = wasPlaying ? 0.9f : 3.0f;
            n.seed = rng_.NextBits();
            notes_.push_back({n, kPad});
            wasPlaying = true;
        }
    }

    void Arpeggios() {
        Rng rng = rng_.Fork(1);
        double step = beat_ / r_.arpStepsPerBeat;
        // Counts steps across segments, rests included, so the pattern carries on over a chord
        // change and does not restart.
        long k = 0;
        int wander = 0;
        for (const Segment& s : segments_) {
            if (!(s.parts & kArp)) continue;
            std::vector<int> tones;
            for (int octave = 0; octave < 2; ++octave)
                for (int p : voicings_[static_cast<std::size_t>(s.chord)]) {
                    int pitch = p + 12 * (r_.arpOctave + octave);
                    // The first octave is kept whatever its height, so `tones` is never empty;
                    // only the second is cut. A pad of 57, 62, 66 with arpOctave 1 gives 69, 74,
                    // 78, 81, 86, and 90 is dropped. The list stays ascending because a voicing
                    // spans less than an octave.
                    if (octave == 0 || pitch <= kArpHighest) tones.push_back(pitch);
                }
            int n = static_cast<int>(tones.size());
            int steps = s.bars * r_.beatsPerBar * r_.arpStepsPerBeat;
            for (int i = 0; i < steps; ++i, ++k) {
                int index = 0;
                switch (r_.arpPattern) {
                case ArpPattern::Up: index = static_cast<int>(k % n); break;
                case ArpPattern::UpDown: {
                    // The end tones are not repeated at the turns. With 6 tones the period is 10,
                    // and position 7 falls back to index 3.
                    int period = 2 * n - 2, at = static_cast<int>(k % period);
                    index = at < n ? at : period - at;
                    break;
                }
                case ArpPattern::Spread: {
                    static constexpr int kOrder[] = {0, 2, 1, 3, 4, 6, 5, 7};
                    index = kOrder[k % 8] % n;
                    break;
                }
                case ArpPattern::Wander:
                    wander += rng.Chance(0.5) ? 1 : -1;
                    // Both ends reflect: -1 becomes 1, and n becomes n - 2.
                    if (wander < 0) wander = 1;
                    if (wander >= n) wander = n - 2;
                    index = wander;
                    break;
                }
                bool barStart = i % (r_.beatsPerBar * r_.arpStepsPerBeat) == 0;
                bool beatStart = i % r_.arpStepsPerBeat == 0;
                // The first step of a bar is never rested. A rest comes after the index is worked
                // out, so Wander moves on even in silence.
                if (!barStart && rng.Chance(r_.arpRestChance)) continue;
                double start = BarStart(s.startBar) + i * step;
                float velocity = 0.55f + (beatStart ? 0.15f : 0.0f) + (barStart ? 0.1f : 0.0f) + 0.08f * static_cast<float>(rng.Signed());
                float pan = static_cast<float>(0.5 * Sin(kTwoPi * start / kPanDriftSeconds));
                Add(kArp, r_.arp, start, step * 1.8, static_cast<float>(tones[static_cast<std::size_t>(index)]), velocity, pan);
            }
        }
    }

    // Folds any degree into the twelve semitones from kBassLow, 38 to 49, so the octave of the
    // degree is lost: tonic 53 sounds as 41.
    int BassPitch(int degree) const {
        int p = key_.Pitch(degree);
        while (p >= kBassLow + 12) p -= 12;
        while (p < kBassLow) p += 12;
        return p;
    }

    void Bass() {
        Rng rng = rng_.Fork(2);
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const Segment& s = segments_[i];
            if (!(s.parts & kBass)) continue;
            int root = r_.progression[static_cast<std::size_t>(s.chord)];
            double start = BarStart(s.startBar);
            double bar = r_.BarSeconds();
            switch (r_.bass) {
            case BassStyle::Held: Add(kBass, Instrument::Bass, start, s.bars * bar - 0.08, static_cast<float>(BassPitch(root)), 0.85f, 0.0f); break;
            case BassStyle::RootFifth: {
                // The longer half comes first in odd metres: 3 beats split into 2 + 1, 4 into 2 +
                // 2.
                int firstHalf = (r_.beatsPerBar + 1) / 2;
                for (int b = 0; b < s.bars; ++b) {
                    double t = start + b * bar;
                    Add(kBass, Instrument::Bass, t, firstHalf * beat_ - 0.06, static_cast<float>(BassPitch(root)), 0.85f, 0.0f);
                    int answer = rng.Chance(0.75) ? root + 4 : root + 7;
                    Add(kBass, Instrument::Bass, t + firstHalf * beat_, (r_.beatsPerBar - firstHalf) * beat_ - 0.06,
                        static_cast<float>(BassPitch(answer)), 0.7f, 0.0f);
                }
                break;
            }
            case BassStyle::Pulse: {
                int beats = s.bars * r_.beatsPerBar;
                // The last segment has no successor, so it takes its own root and gets no lead-in.
                int nextRoot = i + 1 < segments_.size() ? r_.progression[static_cast<std::size_t>(segments_[i + 1].chord)] : root;
                for (int b = 0; b < beats; ++b) {
                    int degree = root;
                    // Lead into the next chord from a step away on the last beat, now and then.
                    if (b == beats - 1 && nextRoot != root && rng.Chance(0.5)) degree = nextRoot + (rng.Chance(0.5) ? 1 : -1);
                    float velocity = b % r_.beatsPerBar == 0 ? 0.85f : 0.6f + 0.06f * static_cast<float>(rng.Signed());
                    Add(kBass, Instrument::Bass, start + b * beat_, beat_ * 0.72, static_cast<float>(BassPitch(degree)), velocity, 0.0f);
                }
                break;
            }
            }
        }
    }

    // Two-bar phrases on the even bars, in the form A A' B B' through each section.
    void Melody() {
        Rng rng = rng_.Fork(3);
        Motif a = MakeMotif(rng, r_), b = MakeMotif(rng, r_);
        int phrase = 0;
        int lastSection = -1;
        double half = beat_ / 2;
        int halvesPerBar = 2 * r_.beatsPerBar;
        for (int bar = 0; bar < r_.TotalBars(); bar += 2) {
            const Segment& s = SegmentOfBar(bar);
            if (!(s.parts & kMelody)) continue;
            if (s.section != lastSection) {
                phrase = 0;
                lastSection = s.section;
            }
            // The count restarts with each section, so a section with fewer than four phrases does
            // not reach the later forms. Vary draws afresh each time, so answers to one motif can
            // differ.
            int which = phrase++ % 4;
            Motif m = which == 0 ? a : (which == 1 ? Vary(a, rng) : (which == 2 ? b : Vary(b, rng)));
            for (std::size_t i = 0; i < m.onsets.size(); ++i) {
                int onset = m.onsets[i];
                int noteBar = bar + onset / halvesPerBar;
                // Onsets ascend, so once one note falls past the song's end, or into a bar without
                // melody, the rest of the phrase can be dropped.
                if (noteBar >= r_.TotalBars()) break;
                const Segment& under = SegmentOfBar(noteBar);
                if (!(under.parts & kMelody)) break;
                // The last note is measured to one half beat before the phrase ends, which leaves
                // a breath.
                int nextOnset = i + 1 < m.onsets.size() ? m.onsets[i + 1] : 2 * halvesPerBar - 1;
                double length = std::min((nextOnset - onset) * half * 0.92, 3 * beat_);
                // Notes on the beat take a tone of the chord sounding under them.
                int degree = onset % 2 == 0 ? SnapToChord(m.degrees[i], Chord(under.chord)) : m.degrees[i];
                float velocity = 0.72f + (onset % 2 == 0 ? 0.1f : 0.0f) + 0.06f * static_cast<float>(rng.Signed());
                Add(kMelody, r_.melody, BarStart(bar) + onset * half, length, static_cast<float>(key_.Pitch(degree)), velocity,
                    0.12f * static_cast<float>(rng.Signed()));
            }
        }
    }

    void Counter() {
        Rng rng = rng_.Fork(4);
        for (const Segment& s : segments_) {
            if (!(s.parts & kCounter)) continue;
            for (int bar = s.startBar; bar < s.startBar + s.bars; ++bar) {
                if (!rng.Chance(0.6)) continue;
                std::vector<int> chord = Chord(s.chord);
                // Fourteen degrees lift the chord tone two octaves, above the usual melody range.
                int degree = chord[static_cast<std::size_t>(rng.Below(static_cast<int>(chord.size())))] + 14;
                // Counted in half beats, this avoids the downbeat and the last half beat:
                // positions 1 to 6 in 4/4. It needs more than one beat per bar, or Below gets no
                // range.
                double start = BarStart(bar) + (1 + rng.Below(2 * r_.beatsPerBar - 2)) * beat_ / 2;
                Add(kCounter, r_.counter, start, 1.5 * beat_, static_cast<float>(key_.Pitch(degree)), 0.5f, 0.6f * static_cast<float>(rng.Signed()));
            }
        }
    }

    void Beat() {
        Rng rng = rng_.Fork(5);
        for (const Segment& s : segments_) {
            if (!(s.parts & kBeat)) continue;
            for (int bar = s.startBar; bar < s.startBar + s.bars; ++bar) {
                double t = BarStart(bar);
                Add(kBeat, Instrument::Kick, t, beat_, 0, 0.9f, 0.0f);
                if (r_.beatsPerBar == 4 && rng.Chance(0.6)) Add(kBeat, Instrument::Kick, t + 2 * beat_, beat_, 0, 0.6f, 0.0f);
                for (int h = 0; h < 2 * r_.beatsPerBar; ++h) {
                    // Odd half beats are the off-beats, and they are the louder ones.
                    float velocity = (h % 2 == 1 ? 0.5f : 0.28f) + 0.08f * static_cast<float>(rng.Signed());
                    Add(kBeat, Instrument::Shaker, t + h * beat_ / 2, beat_ / 4, 0, velocity, 0.35f);
                }
            }
        }
    }

    void Bubbles() {
        Rng rng = rng_.Fork(6);
        double bar = r_.BarSeconds();
        for (const Segment& s : segments_) {
            if (!(s.parts & kBubbles)) continue;
            for (int b = s.startBar; b < s.startBar + s.bars; ++b) {
                int count = rng.Below(3);
                for (int i = 0; i < count; ++i) {
                    // Starts fall anywhere in the bar, off the beat grid, and a string begun late
                    // can run into the next bar.
                    double start = BarStart(b) + rng.Unit() * bar;
                    float pan = 0.8f * static_cast<float>(rng.Signed());
                    int pitch = 68 + rng.Below(18);
                    // Now and then a little string of them, each smaller and higher.
                    int string = rng.Chance(0.25) ? 3 + rng.Below(2) : 1;
                    for (int j = 0; j < string; ++j)
                        Add(kBubbles, Instrument::Bubble, start + j * 0.07, 0.1, static_cast<float>(pitch + 3 * j),
                            0.35f + 0.3f * static_cast<float>(rng.Unit()), pan);
                }
            }
        }
    }

    // The returned reference points into segments_, which must not change while it is held. A bar
    // past the end yields the last segment, so segments_ must not be empty.
    const Segment& SegmentOfBar(int bar) const {
        for (const Segment& s : segments_)
            if (bar >= s.startBar && bar < s.startBar + s.bars) return s;
        return segments_.back();
    }

    const SongRecipe& r_;
    Key key_;
    Rng rng_;
    double beat_;
    std::vector<Segment> segments_;
    std::vector<std::vector<int>> voicings_;
    std::vector<ScoredNote> notes_;
};

}  // namespace

std::vector<ScoredNote> ComposeSong(const SongRecipe& recipe) { return Composer(recipe).Compose(); }

}  // namespace content::synth
