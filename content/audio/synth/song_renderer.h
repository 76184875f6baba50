#pragma once
// Plays a composed song through its voices, echo and room into a finished stereo clip.

#include "../pcm.h"
#include "song_recipe.h"

namespace content::synth {

// The song as the game plays it: a looped song is exactly its bars long and joins its own start;
// any other song ends with its ring-out faded to silence.
Pcm RenderSong(const SongRecipe& recipe, int sampleRate);

}  // namespace content::synth
