#pragma once
// The game's songs: two for the main menu and two for the editor (looped), five for the cell
// stage's shuffle (each with an opening and an ending).

#include <string_view>
#include <vector>

#include "song_recipe.h"

namespace content::synth {

const std::vector<SongRecipe>& SongRecipes();
const SongRecipe* FindSongRecipe(std::string_view name);

}  // namespace content::synth
