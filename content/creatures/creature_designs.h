#pragma once
// The designs of the built-in creatures: enemy kinds "0" to "30", weakest first, and the
// bacterium "bacteria_0". See builtin_creatures.h for how a design becomes a save.
//
// Kind i is meant for the player's level max(0, i − 1), whose budget is 25 + 4 × that level DNA.
// Costs in DNA (the catalogue's): Jaw 5, Fangs 9, Proboscis 7, Sucker 6 and Spike 4 a copy;
// Electro 14 and Poison 11 a copy; Flagellum 8, Fin 6, Pump 10, Spinner 16, Speedup 12 and Ink 9
// once; Eye 0, Antenna 1, Frill 2 and Crest 3 a copy. A copy on the flank brings its mirror twin
// for free. assets/README.md tables each kind's parts, cost and budget.
//
// Parts on one flank sit far enough apart that their editor boxes do not touch (the assets test
// checks it): about the sum of two neighbours' box radii along the body.

#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace content::creatures {

enum class Spot {
    // On the midline at the tip of the head, facing forward.
    Head,
    // On the midline at the tip of the tail, facing back.
    Tail,
    // On the +x flank at a point along the body (−1 the tail tip, +1 the head tip), facing out,
    // with its mirror twin on the −x flank.
    Flank,
    // Over the body on its midline at a point along it.
    Over,
};

struct PartDesign {
    std::string_view id;
    Spot spot = Spot::Flank;
    float along = 0;
    // The copy's size level, −3 to 3.
    int size = 0;
};

struct CreatureDesign {
    std::string_view id;
    // What the kind is, for the design notes.
    std::string_view name;
    // Size level of each bone from the head; the count (1, 3, 5, 7 or 9) picks the body.
    std::vector<float> bones;
    // The pattern texture, 0 to 7.
    int texture = 0;
    engine::Color32 primary, secondary;
    std::vector<PartDesign> parts;
};

namespace design {
inline PartDesign Head(std::string_view id, int size = 0) { return {id, Spot::Head, 1, size}; }
inline PartDesign Tail(std::string_view id, int size = 0) { return {id, Spot::Tail, -1, size}; }
inline PartDesign Flank(std::string_view id, float along, int size = 0) { return {id, Spot::Flank, along, size}; }
inline PartDesign Over(std::string_view id, float along, int size = 0) { return {id, Spot::Over, along, size}; }
}  // namespace design

// Enemy kinds "0" … "30" in id order, then the bacterium.
inline const std::vector<CreatureDesign>& Designs() {
    using namespace design;
    using engine::Color32;
    static const std::vector<CreatureDesign> designs = {
        {"0", "Nibbler: a striped grazer with small mandibles", {1, 0, -1}, 1, Color32(64, 180, 170), Color32(250, 232, 170),
         {Head("Jaw"), Tail("Flagellum"), Flank("Eye", 0.46f), Flank("Antenna", 0.82f, -1), Flank("Spike", 0.2f, -1),
          Flank("Spike", -0.25f, -1), Over("Crest", 0, -1)}},
        {"1", "Bloblet: a round cell with a tail fin", {2}, 2, Color32(240, 128, 96), Color32(255, 214, 120),
         {Head("Jaw"), Tail("Fin"), Flank("Eye", 0.39f), Flank("Antenna", 0.8f, -1), Flank("Spike", 0.04f, -1),
          Flank("Spike", -0.35f, -1), Over("Crest", 0, -1)}},
        {"2", "Skitter: a quick, freckled swimmer", {0, 1, 0}, 3, Color32(132, 200, 84), Color32(36, 92, 64),
         {Head("Jaw"), Tail("Flagellum"), Flank("Fin", -0.16f), Flank("Eye", 0.49f), Flank("Antenna", 0.84f, -1),
          Flank("Spike", 0.23f, -1), Flank("Spike", -0.57f, -1)}},
        {"3", "Burr: a ringed ball of spines that only pumps itself up", {3}, 4, Color32(196, 120, 200), Color32(250, 236, 248),
         {Tail("Pump"), Flank("Spike", 0.62f), Flank("Spike", 0.28f), Flank("Spike", -0.09f), Flank("Spike", -0.41f),
          Flank("Spike", -0.68f)}},
        {"4", "Snapper: big jaws on a stout body", {1, 2, 1, 0, -1}, 5, Color32(232, 184, 64), Color32(130, 62, 34),
         {Head("Fangs", 1), Tail("Flagellum"), Flank("Fin", -0.3f), Flank("Eye", 0.36f), Flank("Antenna", 0.67f, -1),
          Flank("Spike", 0.13f), Flank("Spike", -0.65f)}},
        {"5", "Inkling: hides in a cloud of ink", {2, 1, 0}, 6, Color32(88, 80, 168), Color32(206, 186, 255),
         {Head("Jaw"), Tail("Flagellum"), Flank("Ink", -0.5f), Flank("Fin", 0.05f), Flank("Eye", 0.5f), Flank("Antenna", 0.85f, -1),
          Flank("Spike", -0.82f, -1)}},
        {"6", "Leech: a long worm with suckers", {0, 1, 1, 0, 0, -1, -2}, 7, Color32(150, 40, 64), Color32(240, 124, 110),
         {Head("Sucker"), Flank("Sucker", 0.8f), Tail("Flagellum"), Flank("Fin", -0.52f), Flank("Eye", 0.53f),
          Flank("Spike", 0.3f, -1), Flank("Spike", 0.07f, -1), Flank("Spike", -0.17f, -1), Over("Crest", 0.1f)}},
        {"7", "Darter: a slim hunter that bursts forward", {0, 0, -1, -1, -2}, 1, Color32(60, 140, 222), Color32(246, 250, 255),
         {Head("Jaw"), Flank("Jaw", 0.63f, -1), Tail("Flagellum"), Flank("Speedup", -0.72f), Flank("Fin", -0.3f),
          Flank("Eye", 0.27f), Flank("Spike", 0.03f, -1)}},
        {"8", "Gnat: drinks from bigger creatures and spins away", {-1, 0, -1}, 3, Color32(196, 196, 86), Color32(58, 58, 44),
         {Head("Proboscis"), Tail("Flagellum"), Flank("Fin", 0), Flank("Eye", 0.44f), Flank("Antenna", 0.8f),
          Flank("Spinner", -0.58f, -1)}},
        {"9", "Stinger: a banded wasp of the shallows", {0, 1, 2, 1, 0}, 4, Color32(242, 204, 40), Color32(30, 28, 30),
         {Head("Jaw"), Tail("Flagellum"), Flank("Poison", -0.78f), Flank("Spike", 0.2f, -1), Flank("Spike", -0.1f, -1),
          Flank("Spike", -0.4f, -1), Flank("Eye", 0.48f), Flank("Antenna", 0.78f, -1), Over("Crest", 0)}},
        {"10", "Sparkler: shocks whatever comes close", {1, 2, 1}, 5, Color32(36, 64, 124), Color32(110, 236, 255),
         {Head("Fangs"), Tail("Flagellum"), Flank("Electro", 0.03f), Flank("Fin", -0.45f), Flank("Eye", 0.34f),
          Flank("Antenna", 0.71f, -1), Flank("Spike", -0.85f, -1), Over("Crest", 0)}},
        {"11", "Jelly: a drifting bell of stinging organs", {4}, 7, Color32(170, 212, 255), Color32(255, 150, 214),
         {Tail("Ink"), Flank("Electro", 0.55f), Flank("Electro", -0.2f), Flank("Antenna", -0.72f), Over("Crest", 0)}},
        {"12", "Puffer: swells into a ball of spines", {3, 4, 2}, 2, Color32(248, 166, 58), Color32(255, 248, 228),
         {Head("Jaw"), Tail("Ink"), Flank("Pump", -0.72f), Flank("Spike", 0.5f), Flank("Spike", 0.2f), Flank("Spike", -0.11f),
          Flank("Spike", -0.4f), Flank("Eye", 0.78f, -1), Over("Crest", 0)}},
        {"13", "Eel: a long body charged along its flanks", {0, 0, 1, 1, 1, 0, 0, -1, -2}, 6, Color32(64, 84, 96), Color32(230, 240, 90),
         {Head("Fangs"), Tail("Flagellum"), Flank("Electro", 0.35f), Flank("Electro", -0.1f), Flank("Fin", -0.5f),
          Flank("Eye", 0.62f), Over("Crest", 0)}},
        {"14", "Tick: an armoured drinker", {2, 3, 3}, 3, Color32(120, 78, 50), Color32(214, 170, 112),
         {Head("Proboscis"), Flank("Proboscis", 0.8f, -1), Tail("Pump"), Flank("Eye", 0.58f, -1), Flank("Spike", 0.3f),
          Flank("Spike", 0), Flank("Spike", -0.3f), Flank("Ink", -0.65f), Over("Crest", 0)}},
        {"15", "Whirl: spins its jaws through a crowd", {1, 1, 1, 1, 1}, 4, Color32(38, 186, 180), Color32(120, 70, 190),
         {Head("Jaw"), Flank("Jaw", 0.63f, -1), Tail("Flagellum"), Flank("Eye", 0.27f), Flank("Spike", 0.03f), Flank("Spinner", -0.33f),
          Flank("Speedup", -0.71f), Over("Crest", 0)}},
        {"16", "Viper: venom glands and a burst of speed", {1, 1, 0, 0, -1, -1, -2}, 1, Color32(30, 140, 80), Color32(210, 240, 120),
         {Head("Fangs", 1), Tail("Flagellum"), Flank("Poison", 0.16f), Flank("Poison", -0.25f), Flank("Speedup", -0.6f),
          Flank("Eye", 0.39f), Flank("Antenna", 0.68f, -1), Flank("Spike", -0.8f, -1), Over("Crest", 0)}},
        {"17", "Lamprey: a ring of suckers and a shock", {1, 1, 0, 0, 0, 0, -1, -1, -2}, 7, Color32(96, 86, 120), Color32(230, 140, 160),
         {Head("Sucker"), Flank("Sucker", 0.8f), Flank("Sucker", 0.5f), Tail("Fin"), Flank("Electro", 0.1f),
          Flank("Ink", -0.3f), Flank("Flagellum", -0.65f), Over("Crest", 0)}},
        {"18", "Hornet: spins, stings and bites", {0, 1, 2, 2, 1, 0, -1}, 4, Color32(220, 90, 30), Color32(34, 24, 20),
         {Head("Jaw"), Tail("Flagellum"), Flank("Eye", 0.6f), Flank("Spike", 0.3f, -1), Flank("Spike", 0.05f, -1),
          Flank("Spinner", -0.3f), Flank("Poison", -0.7f), Over("Crest", 0)}},
        {"19", "Mine: a spined drifter that shocks and spins", {4, 5, 5, 5, 4}, 5, Color32(110, 120, 140), Color32(230, 60, 60),
         {Head("Electro"), Tail("Spinner"), Flank("Spike", 0.6f), Flank("Spike", 0.3f), Flank("Spike", 0),
          Flank("Spike", -0.3f), Flank("Poison", -0.6f, -1), Over("Crest", 0)}},
        {"20", "Barracuda: a fast, charged lance", {1, 1, 1, 0, 0, 0, -1, -1, -2}, 6, Color32(150, 180, 200), Color32(30, 44, 70),
         {Head("Fangs", 2), Tail("Flagellum"), Flank("Eye", 0.4f), Flank("Antenna", 0.68f, -1), Flank("Ink", 0.18f),
          Flank("Spike", -0.04f, -1), Flank("Electro", -0.26f), Flank("Speedup", -0.49f), Flank("Spike", -0.72f, -1), Over("Crest", 0)}},
        {"21", "Siphon: drinks, shocks and spins", {1, 2, 2, 1, 1, 0, 0}, 2, Color32(190, 50, 140), Color32(255, 200, 150),
         {Head("Proboscis"), Flank("Proboscis", 0.78f, -1), Tail("Pump"), Flank("Eye", 0.55f), Flank("Electro", 0.28f),
          Flank("Spike", 0.03f, -1), Flank("Spinner", -0.32f), Flank("Flagellum", -0.75f), Over("Crest", 0)}},
        {"22", "Maw: a mouth with venom behind it", {3, 4, 3, 2, 2, 1, 0}, 3, Color32(170, 24, 34), Color32(240, 226, 200),
         {Head("Fangs", 2), Tail("Flagellum"), Flank("Eye", 0.62f), Flank("Poison", 0.35f), Flank("Spike", 0.1f, -1),
          Flank("Poison", -0.15f), Flank("Speedup", -0.45f), Flank("Ink", -0.71f), Over("Crest", 0)}},
        {"23", "Gulper: an eyeless deep-sea swallower", {5, 5, 4, 3, 1, 0, -1}, 7, Color32(28, 30, 48), Color32(80, 240, 220),
         {Head("Sucker", 1), Flank("Sucker", 0.8f), Flank("Sucker", 0.48f), Tail("Flagellum"), Flank("Electro", 0.16f),
          Flank("Electro", -0.16f), Flank("Pump", -0.48f), Flank("Spike", -0.74f, -1), Over("Crest", 0)}},
        {"24", "Serpent: a charged coil that spins", {1, 2, 2, 1, 1, 0, 0, -1, -2}, 1, Color32(60, 160, 120), Color32(240, 200, 80),
         {Head("Fangs", 1), Tail("Flagellum"), Flank("Eye", 0.65f), Flank("Electro", 0.42f),
          Flank("Spike", 0.2f, -1), Flank("Electro", -0.04f), Flank("Spinner", -0.4f), Flank("Spike", -0.7f, -1), Over("Crest", 0)}},
        {"25", "Reaper: a pale hunter of the dark", {2, 3, 3, 2, 1, 1, 0, -1, -2}, 4, Color32(232, 228, 214), Color32(170, 20, 40),
         {Head("Fangs", 1), Tail("Flagellum"), Flank("Eye", 0.55f), Flank("Poison", 0.3f), Flank("Spike", 0.08f, -1),
          Flank("Poison", -0.15f), Flank("Speedup", -0.4f), Flank("Ink", -0.65f), Over("Crest", 0)}},
        {"26", "Warden: a shocking, spinning guard", {3, 3, 2, 2, 1, 1, 0, 0, -1}, 5, Color32(30, 60, 140), Color32(255, 180, 60),
         {Head("Fangs", 1), Tail("Pump"), Flank("Eye", 0.66f), Flank("Electro", 0.4f), Flank("Electro", 0.12f),
          Flank("Spike", -0.13f, -1), Flank("Spinner", -0.45f), Flank("Flagellum", -0.76f), Over("Crest", 0)}},
        {"27", "Kraken-kin: suckers all round its head", {2, 2, 2, 1, 1, 1, 0, 0, -1}, 2, Color32(100, 40, 120), Color32(250, 140, 60),
         {Head("Sucker", 1), Flank("Sucker", 0.82f), Flank("Sucker", 0.53f), Flank("Sucker", 0.24f), Tail("Flagellum"),
          Flank("Electro", -0.06f), Flank("Electro", -0.34f), Flank("Speedup", -0.62f), Over("Crest", 0)}},
        {"28", "Tyrant: fangs, venom and a whirl", {3, 4, 4, 3, 2, 2, 1, 1, 0}, 6, Color32(60, 16, 22), Color32(255, 110, 40),
         {Head("Fangs", 2), Tail("Speedup"), Flank("Eye", 0.5f), Flank("Poison", 0.27f),
          Flank("Poison", -0.05f), Flank("Spinner", -0.4f), Flank("Flagellum", -0.8f), Over("Crest", 0)}},
        {"29", "Leviathan: three pairs of shocking organs", {4, 4, 3, 3, 3, 2, 2, 2, 2}, 7, Color32(20, 24, 60), Color32(90, 180, 255),
         {Head("Fangs", 2), Tail("Speedup"), Flank("Eye", 0.5f), Flank("Electro", 0.26f), Flank("Electro", -0.02f),
          Flank("Electro", -0.28f), Flank("Pump", -0.55f), Flank("Spike", -0.8f, -1), Over("Crest", 0)}},
        {"30", "Abyssal: the last thing in the deep", {5, 5, 4, 3, 2, 2, 1, 1, 0}, 3, Color32(14, 10, 24), Color32(120, 255, 90),
         {Head("Fangs", 3), Tail("Spinner"), Flank("Eye", 0.5f), Flank("Poison", 0.27f), Flank("Electro", 0),
          Flank("Poison", -0.26f), Flank("Speedup", -0.52f), Over("Crest", 0)}},
        {"bacteria_0", "Bacterium: a rod with a whip, the stage's small food", {-3, -2, -3}, 2, Color32(170, 220, 120),
         Color32(90, 160, 80), {Tail("Flagellum")}},
    };
    return designs;
}

}  // namespace content::creatures
