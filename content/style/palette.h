#pragma once
// The game's palette: the colours every generated model, sprite and particle is drawn in, so
// that the whole ocean reads as one world. Living tissue is soft and warm, glowing things are
// saturated and light, hard things (teeth, spikes, shells) are pale ivory, the water is teal
// turning to ink.

#include "engine/math/math.h"

namespace content::Palette {

using engine::Color;

// --- tissue and hard parts ---
inline constexpr Color ivory{0.93f, 0.89f, 0.78f};
inline constexpr Color ivoryShadow{0.7f, 0.62f, 0.52f};
inline constexpr Color chitin{0.55f, 0.36f, 0.3f};
inline constexpr Color chitinDark{0.28f, 0.16f, 0.16f};
inline constexpr Color flesh{0.92f, 0.56f, 0.55f};
inline constexpr Color fleshDark{0.62f, 0.26f, 0.3f};
inline constexpr Color gum{0.78f, 0.32f, 0.4f};
inline constexpr Color membrane{0.85f, 0.92f, 0.9f, 0.55f};

// --- eyes ---
inline constexpr Color eyeWhite{0.96f, 0.97f, 0.95f};
inline constexpr Color iris{0.2f, 0.62f, 0.72f};
inline constexpr Color pupil{0.04f, 0.05f, 0.08f};

// --- glowing things (the abilities' colours) ---
inline constexpr Color electric{0.45f, 0.92f, 1.0f};
inline constexpr Color coral{1.0f, 0.56f, 0.46f};
inline constexpr Color lime{0.62f, 1.0f, 0.42f};
inline constexpr Color amber{1.0f, 0.76f, 0.28f};
inline constexpr Color inkGlow{0.72f, 0.58f, 1.0f};
inline constexpr Color venom{0.58f, 1.0f, 0.3f};

// --- fluids ---
inline constexpr Color blood{0.55f, 0.04f, 0.08f};
inline constexpr Color ink{0.05f, 0.03f, 0.1f};
inline constexpr Color venomCloud{0.45f, 0.85f, 0.15f};
inline constexpr Color water{0.05f, 0.22f, 0.33f};

// --- the environment ---
inline constexpr Color kelp{0.32f, 0.62f, 0.3f};
inline constexpr Color kelpDark{0.14f, 0.34f, 0.18f};
inline constexpr Color kelpGold{0.78f, 0.64f, 0.26f};
inline constexpr Color redAlga{0.72f, 0.22f, 0.3f};
inline constexpr Color ice{0.72f, 0.9f, 1.0f, 0.55f};
inline constexpr Color iceDeep{0.35f, 0.62f, 0.9f, 0.7f};
inline constexpr Color pufferSand{0.95f, 0.8f, 0.45f};
inline constexpr Color pufferBrown{0.55f, 0.36f, 0.16f};
inline constexpr Color pufferBelly{0.98f, 0.95f, 0.85f};
inline constexpr Color kraken{0.42f, 0.16f, 0.42f};
inline constexpr Color krakenDark{0.18f, 0.05f, 0.2f};
inline constexpr Color krakenSucker{0.95f, 0.72f, 0.68f};
inline constexpr Color bubble{0.8f, 0.95f, 1.0f, 0.3f};
inline constexpr Color health{1.0f, 0.32f, 0.38f};
inline constexpr Color stamina{1.0f, 0.85f, 0.25f};
inline constexpr Color meat{0.78f, 0.22f, 0.26f};
inline constexpr Color meatFat{0.98f, 0.84f, 0.76f};

// --- the editor ---
inline constexpr Color handle{0.55f, 0.95f, 1.0f};
inline constexpr Color arrow{1.0f, 0.88f, 0.45f};

// Two colours that make a creature look good in previews.
inline constexpr Color previewPrimary{0.22f, 0.68f, 0.78f};
inline constexpr Color previewSecondary{0.98f, 0.78f, 0.36f};

}  // namespace content::Palette
