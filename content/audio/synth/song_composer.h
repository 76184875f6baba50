#pragma once
// Turns a song recipe into notes: voice-led pad chords, arpeggios, a bass line, a phrase-built
// melody with its answers, a soft beat and stray bubbles, section by section.

#include <vector>

#include "instrument.h"
#include "song_recipe.h"

namespace content::synth {

struct ScoredNote {
    Note note;
    Part part;
};

std::vector<ScoredNote> ComposeSong(const SongRecipe& recipe);

}  // namespace content::synth
