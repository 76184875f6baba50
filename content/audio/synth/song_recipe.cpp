/*
 * Measures a song's length in bars, maps a part flag to its mix slot, and digests a recipe into
 * one number.
 */
#include "song_recipe.h"

#include <bit>

#include "../fnv_hash.h"

namespace content::synth {

int SongRecipe::TotalBars() const {
    int bars = 0;
    for (const Section& s : sections) bars += s.bars;
    return bars;
}

// Expects exactly one flag: kMelody, 1 << 3, gives 3. Zero would give the bit width of unsigned,
// far outside the mix array.
int PartIndex(Part part) { return std::countr_zero(static_cast<unsigned>(part)); }

// The order of the calls is part of the digest. A new recipe field must be added here, or changing
// it will not alter the hash. List sizes go in before the elements, to mark where each list ends.
std::uint64_t HashRecipe(const SongRecipe& r) {
    FnvHash h;
    h.Text(r.name).Number(r.seed).Number(r.loop);
    h.Real(r.bpm).Number(static_cast<std::uint64_t>(r.beatsPerBar)).Number(static_cast<std::uint64_t>(r.tonic));
    h.Number(static_cast<std::uint64_t>(r.mode));
    h.Number(r.progression.size());
    for (int degree : r.progression) h.Number(static_cast<std::uint64_t>(degree));
    h.Number(static_cast<std::uint64_t>(r.barsPerChord)).Number(r.sevenths).Number(r.ninths);
    h.Number(r.sections.size());
    for (const Section& s : r.sections) h.Number(static_cast<std::uint64_t>(s.bars)).Number(s.parts);
    for (Instrument i : {r.pad, r.arp, r.melody, r.counter}) h.Number(static_cast<std::uint64_t>(i));
    h.Number(static_cast<std::uint64_t>(r.arpPattern)).Number(static_cast<std::uint64_t>(r.arpStepsPerBeat));
    h.Number(static_cast<std::uint64_t>(r.arpOctave)).Real(r.arpRestChance);
    h.Number(static_cast<std::uint64_t>(r.bass)).Real(r.melodyDensity);
    for (const PartMix& m : r.mix) h.Real(m.gain).Real(m.reverb).Real(m.echo);
    h.Real(r.ocean);
    h.Real(r.reverb.room).Real(r.reverb.damping).Real(r.reverb.width).Real(r.reverb.predelay).Real(r.reverbGain);
    h.Real(r.echoBeats).Real(r.echoFeedback);
    return h.Value();
}

}  // namespace content::synth
