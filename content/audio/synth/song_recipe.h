#pragma once
// What a song is made of: key, tempo, chords, form, and the voices and mix of each part. The
// composer turns a recipe into notes; the whole recipe feeds the sound cache's version hash, so
// changing any field regenerates the song.

#include <cstdint>
#include <string_view>
#include <vector>

#include "instrument.h"
#include "reverb.h"

namespace content::synth {

enum class Mode : std::uint8_t { Ionian, Lydian, Mixolydian, Dorian, Aeolian };

// The parts a section may play, as bit flags.
enum Part : unsigned {
    kPad = 1u << 0,
    kArp = 1u << 1,
    kBass = 1u << 2,
    kMelody = 1u << 3,
    kCounter = 1u << 4,  // a sparse high answer to the melody
    kBeat = 1u << 5,     // soft kick and shaker
    kBubbles = 1u << 6,  // bubbles rising here and there
};
inline constexpr int kPartCount = 7;

enum class ArpPattern : std::uint8_t {
    Up,      // the chord climbing, over and over
    UpDown,  // climbing and falling back
    Spread,  // root, fifth, third, octave: a wide broken chord
    Wander,  // drifting up and down by neighbouring chord tones
};

enum class BassStyle : std::uint8_t {
    Held,       // one long root per chord
    RootFifth,  // root, then the fifth halfway through each bar
    Pulse,      // a soft root on every beat
};

struct PartMix {
    float gain = 1.0f;
    float reverb = 0.3f;  // send to the room
    float echo = 0.0f;    // send to the ping-pong echo
};

struct Section {
    int bars = 4;
    unsigned parts = kPad;
};

struct SongRecipe {
    std::string_view name;
    std::uint64_t seed = 1;
    bool loop = true;  // looped songs wrap their ring-out into their start; others fade out

    double bpm = 72;
    int beatsPerBar = 4;
    int tonic = 57;  // MIDI number of the key's first degree; the melody sounds an octave up
    Mode mode = Mode::Ionian;
    std::vector<int> progression;  // chord roots as scale degrees (0 = tonic)
    int barsPerChord = 2;
    bool sevenths = false;  // add the seventh to every chord
    bool ninths = false;    // add the ninth to every chord
    std::vector<Section> sections;

    Instrument pad = Instrument::WarmPad;
    Instrument arp = Instrument::Bell;
    Instrument melody = Instrument::Bell;
    Instrument counter = Instrument::Glass;
    ArpPattern arpPattern = ArpPattern::Up;
    int arpStepsPerBeat = 2;
    int arpOctave = 1;          // octaves above the pad register the arpeggio starts
    double arpRestChance = 0.1;
    BassStyle bass = BassStyle::Held;
    double melodyDensity = 0.4;  // chance of a note starting on each half beat

    PartMix mix[kPartCount];  // by the bit index of the part
    double ocean = 0.5;       // level of the ever-present low wash of the water
    ReverbSettings reverb;
    float reverbGain = 1.0f;
    double echoBeats = 0.75;
    double echoFeedback = 0.35;

    int TotalBars() const;
    double BarSeconds() const { return beatsPerBar * 60.0 / bpm; }
    double Seconds() const { return TotalBars() * BarSeconds(); }
};

// A 64-bit digest of every field of the recipe.
std::uint64_t HashRecipe(const SongRecipe& recipe);

// The index of a part flag in `SongRecipe::mix`.
int PartIndex(Part part);

}  // namespace content::synth
