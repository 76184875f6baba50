#pragma once
// The short sounds: the cell stage's four clips and the interface's click. Mono, so the game can
// place them in the world.

#include "../pcm.h"

namespace content::synth {

inline constexpr int kClipSampleRate = 44100;

Pcm RenderBubbleClip();     // a bubble pops: a rising blip and two smaller ones after it
Pcm RenderPlayerEatClip();  // two chomps, a gulp and a tiny chime of reward
Pcm RenderEnemyEatClip();   // the same meal, lower and darker
Pcm RenderElectroClip();    // a crackling electric hum that loops without a seam
Pcm RenderClickClip();      // a soft, short tick for buttons

}  // namespace content::synth
