#pragma once
// The voices that play the songs' notes, and the one call that renders a note.

#include <array>
#include <cstdint>

#include "stereo_buffer.h"

namespace content::synth {

enum class Instrument : std::uint8_t {
    WarmPad,      // detuned saws through a slowly breathing low-pass: the warm bed
    GlassPad,     // sine and triangle partials with a slow shimmer: the airy bed
    Bell,         // two-operator FM at 1:2, a soft celesta
    Glass,        // two-operator FM at 1:3.5, a thin glassy chime
    Harp,         // plucked string (delay-line loop with a soft pluck)
    Marimba,      // wooden bar: fundamental with its fourth and tenth partials
    BubblePluck,  // a resonant "bloop" whose pitch rises into the note
    Ocarina,      // breathy sine lead with a delayed vibrato
    Bass,         // round sine bass
    Kick,         // a soft, low thump
    Shaker,       // a brush of band-passed noise
    Bubble,       // a single rising bubble chirp
};

inline constexpr int kMaxNotePitches = 6;

struct Note {
    Instrument instrument = Instrument::Bell;
    double start = 0;   // seconds from the start of the song
    double length = 0;  // seconds the note is held (a pluck may ring longer)
    std::array<float, kMaxNotePitches> pitches{};  // MIDI note numbers: pads sound a chord
    int pitchCount = 1;
    float velocity = 1;  // 0..1
    float pan = 0;       // -1 (left) .. 1 (right)
    float attack = 0;    // seconds to swell in, for pads; 0 keeps the voice's own
    std::uint64_t seed = 0;  // the note's own randomness: noise, phases
};

// Renders the whole sounding note (release and ring-out included) from frame 0 of `out`, which is
// resized to fit. Pads fill both sides; every other voice fills `out.left` only and leaves
// `out.right` empty, to be placed by its pan.
void RenderNote(const Note& note, double sampleRate, StereoBuffer& out);

}  // namespace content::synth
