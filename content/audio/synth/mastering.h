#pragma once
// The last steps from a float signal to the game's 16-bit clips: loop joins, fades, level and a
// soft ceiling that rounds peaks off instead of clipping them.

#include <cstddef>
#include <vector>

#include "../pcm.h"
#include "stereo_buffer.h"

namespace content::synth {

// Adds whatever rings on past `loopFrames` into the start and cuts the signal there: played in a
// loop, the end then flows into the start as if the song had been playing all along.
void WrapTail(std::vector<float>& signal, std::size_t loopFrames);

// Blends the part past `loopFrames` into the start (its weight falling from 1 to 0) and cuts the
// signal there: for sounds that never fall silent, such as noise beds and buzzes.
void CrossfadeLoop(std::vector<float>& signal, std::size_t loopFrames);

// A smooth fall to silence over the last `frames` samples.
void FadeOut(std::vector<float>& signal, std::size_t frames);

// Removes the offset below about 20 Hz.
void BlockDc(std::vector<float>& signal, double sampleRate);

struct Level {
    double rms = 0;   // target loudness (root mean square, full scale 1); 0 to set by peak instead
    double peak = 0;  // target peak when `rms` is 0
};

// Scales to the level, rounds off peaks above the knee and quantises. Mono when `right` is empty.
Pcm Finish(std::vector<float>& left, std::vector<float>& right, int sampleRate, Level level);

}  // namespace content::synth
