/*
 * Holds the catalogue of songs as plain data and looks them up by name. Each builder starts from
 * the SongRecipe defaults, sets what differs, and copies a Mixes table into the recipe; a field it
 * leaves out keeps its default. SongRecipes builds the list once and FindSongRecipe searches that
 * same list, so the pointers it returns stay valid. The builders hold only choices: chords,
 * phrases and notes are worked out from them later by the composer.
 */
#include "song_recipes.h"

namespace content::synth {

namespace {

// Mix of the seven parts, in the order of the part flags.
struct Mixes {
    // These levels apply to every song that does not override them; a builder changes single
    // entries before calling Into.
    PartMix pad{0.9f, 0.5f, 0.0f};
    PartMix arp{0.45f, 0.45f, 0.35f};
    PartMix bass{0.6f, 0.08f, 0.0f};
    PartMix melody{0.5f, 0.45f, 0.25f};
    PartMix counter{0.5f, 0.6f, 0.5f};
    PartMix beat{0.45f, 0.12f, 0.0f};
    PartMix bubbles{0.3f, 0.9f, 0.2f};

    // Copies the values, so changing a Mixes afterwards has no effect on the recipe.
    void Into(SongRecipe& r) const {
        // The position here must equal the bit index of the part's flag: kBass is 1 << 2, so bass
        // is third. A new part needs an entry as well as a larger kPartCount.
        const PartMix* all[] = {&pad, &arp, &bass, &melody, &counter, &beat, &bubbles};
        for (int i = 0; i < kPartCount; ++i) r.mix[i] = *all[i];
    }
};

// Menu: a warm, slow welcome in F Lydian; harp arpeggios over a breathing pad, a celesta tune.
SongRecipe TidePool() {
    SongRecipe r;
    r.name = "menuTidePool";
    r.seed = 0x7D1E9001;
    r.loop = true;
    r.bpm = 70;
    r.tonic = 53;
    r.mode = Mode::Lydian;
    // Four chords of two bars make an 8-bar cycle. The 24 bars of the form hold three whole
    // cycles, so the loop returns to the first chord just after the last one.
    r.progression = {0, 1, 5, 4};
    r.barsPerChord = 2;
    r.ninths = true;
    // The opening 4 bars use up two chords, so the next section enters on the third, degree 5: bar
    // 4 / 2 = index 2.
    r.sections = {{4, kPad | kBubbles}, {8, kPad | kArp | kBass | kBubbles}, {8, kPad | kArp | kBass | kMelody},
                  {4, kPad | kArp | kCounter | kBubbles}};
    r.pad = Instrument::WarmPad;
    r.arp = Instrument::Harp;
    r.arpPattern = ArpPattern::Spread;
    r.arpStepsPerBeat = 2;
    r.melody = Instrument::Bell;
    r.melodyDensity = 0.35;
    r.bass = BassStyle::Held;
    // Uses the default mix unchanged.
    Mixes{}.Into(r);
    r.reverb = {0.82, 0.55, 1.0, 0.03};
    r.echoBeats = 0.75;
    return r;
}

// Menu: a moon jellyfish waltz in A Dorian; glassy pad, rolling chimes, a breathy ocarina.
SongRecipe MoonJelly() {
    SongRecipe r;
    r.name = "menuMoonJelly";
    r.seed = 0x7D1E9002;
    r.loop = true;
    r.bpm = 84;
    // In three, a motif covers 12 half beats with starts from 0 to 8, and a bar lasts 3 * 60 / 84,
    // about 2.14 seconds.
    r.beatsPerBar = 3;
    r.tonic = 57;
    r.mode = Mode::Dorian;
    r.progression = {0, 3, 6, 3};
    r.barsPerChord = 2;
    r.sevenths = true;
    // The sections total 40 bars, five rounds of the 8-bar progression, so the loop closes on a
    // whole cycle. The bass style is not set below and stays at the default, Held.
    r.sections = {{4, kPad | kBubbles}, {8, kPad | kArp | kBass}, {8, kPad | kArp | kBass | kMelody},
                  {8, kPad | kArp | kMelody | kCounter | kBubbles}, {8, kPad | kBass | kMelody}, {4, kPad | kArp}};
    r.pad = Instrument::GlassPad;
    r.arp = Instrument::Glass;
    r.arpPattern = ArpPattern::UpDown;
    r.arpStepsPerBeat = 2;
    r.arpRestChance = 0.2;
    r.melody = Instrument::Ocarina;
    r.melodyDensity = 0.3;
    r.counter = Instrument::Bell;
    Mixes m;
    // Replaces the whole entry, reverb and echo sends included, not just the gain.
    m.pad = {0.8f, 0.55f, 0.0f};
    m.arp = {0.32f, 0.5f, 0.4f};
    m.melody = {0.42f, 0.5f, 0.2f};
    m.Into(r);
    r.reverb = {0.86, 0.5, 1.0, 0.04};
    r.echoBeats = 1.0;
    r.echoFeedback = 0.3;
    return r;
}

// Editor: the coral workshop, busy and friendly in G; marimba, bubbly plucks, a walking bass.
SongRecipe CoralWorkshop() {
    SongRecipe r;
    r.name = "editorCoralWorkshop";
    r.seed = 0x7D1E9003;
    r.loop = true;
    r.bpm = 88;
    r.tonic = 55;
    r.mode = Mode::Ionian;
    r.progression = {0, 5, 3, 4};
    // One bar per chord makes every segment a single bar, so the pad changes each bar and the
    // progression comes round every 4 bars, eight times in the 32-bar form.
    r.barsPerChord = 1;
    r.sevenths = true;
    // The closing 4-bar section has room for two phrases, so it plays the first motif and its
    // answer but not the second motif.
    r.sections = {{4, kPad | kArp}, {8, kPad | kArp | kBass}, {8, kPad | kArp | kBass | kMelody | kBeat},
                  {8, kPad | kArp | kBass | kCounter | kBubbles}, {4, kPad | kArp | kMelody}};
    r.pad = Instrument::WarmPad;
    r.arp = Instrument::Marimba;
    r.arpPattern = ArpPattern::Wander;
    r.arpStepsPerBeat = 2;
    // Zero starts the arpeggio in the pad's own register and not an octave above it.
    r.arpOctave = 0;
    r.arpRestChance = 0.3;
    r.melody = Instrument::BubblePluck;
    r.melodyDensity = 0.45;
    r.counter = Instrument::Glass;
    r.bass = BassStyle::RootFifth;
    Mixes m;
    m.pad = {0.6f, 0.45f, 0.0f};
    m.arp = {0.55f, 0.3f, 0.2f};
    m.melody = {0.6f, 0.35f, 0.3f};
    m.beat = {0.35f, 0.1f, 0.0f};
    m.Into(r);
    r.ocean = 0.35;
    r.reverb = {0.7, 0.6, 0.9, 0.02};
    r.echoBeats = 0.75;
    return r;
}

// Editor: the kelp garden, a patient Eb Mixolydian with sparkling harp runs.
SongRecipe KelpGarden() {
    SongRecipe r;
    r.name = "editorKelpGarden";
    r.seed = 0x7D1E9004;
    r.loop = true;
    r.bpm = 80;
    r.tonic = 51;
    r.mode = Mode::Mixolydian;
    // The last and first entries share a root but are separate chords to the composer, so the pad
    // is struck again where the progression wraps, and the two may be voiced differently.
    r.progression = {0, 6, 3, 0};
    r.barsPerChord = 2;
    r.ninths = true;
    r.sections = {{4, kPad | kBubbles}, {8, kPad | kArp | kBass}, {8, kPad | kArp | kBass | kMelody},
                  {8, kPad | kArp | kBass | kMelody | kCounter}, {4, kPad | kArp | kBubbles}};
    r.pad = Instrument::GlassPad;
    r.arp = Instrument::Harp;
    r.arpPattern = ArpPattern::Up;
    // Four steps per beat make 16 per bar; the rest chance below thins them, though the first step
    // of each bar always sounds.
    r.arpStepsPerBeat = 4;
    r.arpRestChance = 0.35;
    r.melody = Instrument::Bell;
    r.melodyDensity = 0.3;
    r.counter = Instrument::BubblePluck;
    r.bass = BassStyle::Held;
    Mixes m;
    m.arp = {0.35f, 0.45f, 0.25f};
    m.Into(r);
    r.reverb = {0.8, 0.5, 1.0, 0.03};
    r.echoBeats = 1.5;
    r.echoFeedback = 0.3;
    return r;
}

// Cell stage: drifting with the plankton in G Dorian; bubbly plucks on a soft pulse.
SongRecipe Drift() {
    SongRecipe r;
    r.name = "cellDrift";
    r.seed = 0x7D1E9005;
    // Not looped, so the form need not end where the progression begins.
    r.loop = false;
    r.bpm = 92;
    r.tonic = 55;
    r.mode = Mode::Dorian;
    // The two entries on degree 0 are voiced separately, the second one fitted to the chord on 3
    // before it.
    r.progression = {0, 3, 0, 6};
    r.barsPerChord = 2;
    r.sevenths = true;
    r.sections = {{4, kPad | kBubbles}, {8, kPad | kArp | kBass}, {8, kPad | kArp | kBass | kBeat | kMelody},
                  {8, kPad | kArp | kBass | kBeat | kCounter | kBubbles}, {4, kPad | kArp}};
    r.pad = Instrument::WarmPad;
    r.arp = Instrument::BubblePluck;
    r.arpPattern = ArpPattern::Spread;
    r.arpStepsPerBeat = 2;
    r.arpRestChance = 0.15;
    r.melody = Instrument::Bell;
    r.melodyDensity = 0.35;
    // Pulse can replace the last beat before a chord change with a neighbour of the next root.
    // Before the chord on 6 that is degree 5 or 7.
    r.bass = BassStyle::Pulse;
    Mixes m;
    m.arp = {0.5f, 0.35f, 0.4f};
    m.bass = {0.55f, 0.06f, 0.0f};
    m.Into(r);
    r.reverb = {0.78, 0.55, 1.0, 0.02};
    r.echoBeats = 0.75;
    r.echoFeedback = 0.4;
    return r;
}

// Cell stage: riding a current in Bb; quick glass arpeggios and a marimba tune.
SongRecipe Current() {
    SongRecipe r;
    r.name = "cellCurrent";
    r.seed = 0x7D1E9006;
    r.loop = false;
    r.bpm = 104;
    r.tonic = 58;
    r.mode = Mode::Ionian;
    r.progression = {0, 4, 5, 3};
    r.barsPerChord = 2;
    // The 36 bars hold four and a half rounds of the 8-bar progression, so the song ends on its
    // second chord, degree 4.
    r.sections = {{4, kPad | kArp}, {8, kPad | kArp | kBass | kBeat}, {8, kPad | kArp | kBass | kBeat | kMelody},
                  {4, kPad | kBubbles | kCounter}, {8, kPad | kArp | kBass | kBeat | kMelody | kBubbles}, {4, kPad | kArp}};
    r.pad = Instrument::GlassPad;
    r.arp = Instrument::Glass;
    r.arpPattern = ArpPattern::Up;
    // With no sevenths or ninths set, the chords are triads, so these quick steps climb at most
    // six tones before starting again.
    r.arpStepsPerBeat = 4;
    r.arpRestChance = 0.2;
    r.melody = Instrument::Marimba;
    r.melodyDensity = 0.5;
    r.counter = Instrument::Bell;
    r.bass = BassStyle::RootFifth;
    Mixes m;
    m.pad = {0.75f, 0.5f, 0.0f};
    m.arp = {0.28f, 0.4f, 0.3f};
    m.melody = {0.65f, 0.35f, 0.25f};
    m.beat = {0.5f, 0.1f, 0.0f};
    m.Into(r);
    r.ocean = 0.4;
    r.reverb = {0.72, 0.6, 1.0, 0.02};
    r.echoBeats = 0.5;
    r.echoFeedback = 0.3;
    return r;
}

// Cell stage: the deep in C# minor; slow harp, distant pings, an ocarina far away.
SongRecipe Abyss() {
    SongRecipe r;
    r.name = "cellAbyss";
    r.seed = 0x7D1E9007;
    r.loop = false;
    r.bpm = 64;
    r.tonic = 49;
    r.mode = Mode::Aeolian;
    r.progression = {0, 5, 2, 6};
    r.barsPerChord = 2;
    r.ninths = true;
    // Melody appears only in two 4-bar sections, and the phrase count restarts in each, so just
    // the first motif and its answers are heard.
    r.sections = {{4, kPad | kCounter}, {8, kPad | kArp | kBass | kCounter}, {4, kPad | kArp | kBass | kMelody | kBubbles},
                  {4, kPad | kMelody}};
    r.pad = Instrument::WarmPad;
    r.arp = Instrument::Harp;
    r.arpPattern = ArpPattern::Wander;
    // One step per beat gives at most four arpeggio notes a bar.
    r.arpStepsPerBeat = 1;
    r.arpRestChance = 0.2;
    r.melody = Instrument::Ocarina;
    // Works out to a chance of 0.325 on each beat after the first and 0.15 between beats.
    r.melodyDensity = 0.25;
    r.counter = Instrument::Glass;
    r.bass = BassStyle::Held;
    Mixes m;
    m.pad = {1.0f, 0.55f, 0.0f};
    m.counter = {0.45f, 0.7f, 0.7f};
    m.melody = {0.45f, 0.55f, 0.3f};
    m.Into(r);
    r.ocean = 0.7;
    r.reverb = {0.9, 0.65, 1.0, 0.05};
    r.reverbGain = 1.2f;
    r.echoBeats = 1.5;
    r.echoFeedback = 0.45;
    return r;
}

// Cell stage: sunlight through the water in D Lydian; rolling triplet chimes, a warm lead.
SongRecipe Sunbeam() {
    SongRecipe r;
    r.name = "cellSunbeam";
    r.seed = 0x7D1E9008;
    r.loop = false;
    r.bpm = 84;
    r.tonic = 50;
    r.mode = Mode::Lydian;
    r.progression = {0, 1, 2, 1};
    r.barsPerChord = 2;
    r.sections = {{4, kPad | kArp}, {8, kPad | kArp | kBass}, {8, kPad | kArp | kBass | kMelody | kBeat},
                  {8, kPad | kArp | kBass | kMelody | kCounter | kBubbles}, {4, kPad | kArp}};
    r.pad = Instrument::GlassPad;
    r.arp = Instrument::Bell;
    r.arpPattern = ArpPattern::UpDown;
    // Three steps per beat give the triplets, 12 steps a bar. The up-and-down pattern has its own
    // period, 8 steps for 5 tones, so its turns drift against the bar lines.
    r.arpStepsPerBeat = 3;
    r.arpRestChance = 0.1;
    r.melody = Instrument::Ocarina;
    r.melodyDensity = 0.35;
    r.counter = Instrument::Harp;
    r.bass = BassStyle::Held;
    Mixes m;
    m.arp = {0.3f, 0.45f, 0.3f};
    m.melody = {0.45f, 0.45f, 0.2f};
    m.beat = {0.35f, 0.1f, 0.0f};
    m.Into(r);
    r.reverb = {0.8, 0.45, 1.0, 0.03};
    r.echoBeats = 1.0;
    return r;
}

// Cell stage: a plankton bloom in Ab; marimba and plucked harp dancing over a pulse.
SongRecipe Bloom() {
    SongRecipe r;
    r.name = "cellBloom";
    r.seed = 0x7D1E9009;
    r.loop = false;
    r.bpm = 96;
    r.tonic = 56;
    r.mode = Mode::Ionian;
    r.progression = {0, 5, 3, 4};
    // With 8-bar rounds, the 32 bars make four whole cycles. A bar lasts 4 * 60 / 96 = 2.5
    // seconds, so the form runs 80 seconds.
    r.barsPerChord = 2;
    r.sevenths = true;
    r.sections = {{4, kPad | kBubbles}, {8, kPad | kArp | kBass | kBeat}, {8, kPad | kArp | kBass | kBeat | kMelody},
                  {8, kPad | kArp | kBass | kMelody | kCounter | kBubbles}, {4, kPad | kArp}};
    r.pad = Instrument::WarmPad;
    r.arp = Instrument::Marimba;
    r.arpPattern = ArpPattern::Spread;
    r.arpStepsPerBeat = 2;
    // Keeps the marimba within the pad's register, with the second octave above it.
    r.arpOctave = 0;
    r.arpRestChance = 0.2;
    r.melody = Instrument::BubblePluck;
    r.melodyDensity = 0.45;
    r.counter = Instrument::Harp;
    r.bass = BassStyle::Pulse;
    Mixes m;
    m.pad = {0.7f, 0.5f, 0.0f};
    m.arp = {0.5f, 0.3f, 0.25f};
    m.melody = {0.6f, 0.35f, 0.35f};
    m.Into(r);
    r.ocean = 0.4;
    r.reverb = {0.75, 0.55, 1.0, 0.02};
    r.echoBeats = 0.75;
    r.echoFeedback = 0.35;
    return r;
}

}  // namespace

const std::vector<SongRecipe>& SongRecipes() {
    // A function-local static is built on the first call and lives until the program ends. Being
    // const, the vector never reallocates, so references and pointers into it remain good.
    static const std::vector<SongRecipe> songs = {TidePool(), MoonJelly(), CoralWorkshop(), KelpGarden(), Drift(),
                                                  Current(),  Abyss(),     Sunbeam(),       Bloom()};
    return songs;
}

// The match is exact, case included. An unknown name gives null, which the caller must check; the
// recipe itself belongs to the static list and must not be deleted.
const SongRecipe* FindSongRecipe(std::string_view name) {
    for (const SongRecipe& r : SongRecipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace content::synth
