#include "song_renderer.h"

#include <algorithm>

#include "echo.h"
#include "filter.h"
#include "mastering.h"
#include "oscillator.h"
#include "reverb.h"
#include "rng.h"
#include "song_composer.h"

namespace content::synth {

namespace {

// How long the notes, echoes and room ring on after the last bar.
constexpr double kTailSeconds = 9.0;
// A song that ends fades its ring-out over this long.
constexpr double kEndFadeSeconds = 3.0;
// The water's wash needs this much extra to blend its loop join.
constexpr double kBedBlendSeconds = 4.0;
// A song that does not loop lets the wash swell in over this long.
constexpr double kBedRiseSeconds = 3.0;
constexpr double kWaterCutoff = 7000.0;
// Loudness of every song: quiet enough to sit under the game's sounds.
constexpr double kSongRms = 0.11;

// The hush of the water: low-passed noise on each side, swelling slowly like a calm sea. A looped
// song blends the wash's loop join; any other song lets it swell in and run on under the ring-out.
void AddOceanBed(const SongRecipe& r, double sr, std::size_t songFrames, StereoBuffer& dry, std::vector<float>& reverbSend) {
    if (r.ocean <= 0) return;
    std::size_t frames = r.loop ? songFrames + static_cast<std::size_t>(kBedBlendSeconds * sr) : dry.Frames();
    Rng rng(r.seed ^ 0x0CEA4ull);
    std::vector<float> left(frames), right(frames);
    Svf filterLeft, filterRight;
    // A second, gentler low-pass after the first keeps the wash a deep rumble with no hiss on top.
    OnePoleLowPass smoothLeft(500.0, sr), smoothRight(500.0, sr);
    Oscillator swell(1.0 / 11.0, sr, rng.Unit()), drift(1.0 / 17.0, sr, rng.Unit()), sway(1.0 / 7.0, sr, rng.Unit());
    for (std::size_t i = 0; i < frames; ++i) {
        double s = swell.Next(Wave::Sine), d = drift.Next(Wave::Sine), w = sway.Next(Wave::Sine);
        if (i % 64 == 0) {
            filterLeft.Set(320.0 * (1.0 + 0.35 * d), 0.9, sr);
            filterRight.Set(320.0 * (1.0 - 0.35 * d), 0.9, sr);
        }
        double level = r.ocean * 0.7 * (0.65 + 0.35 * s);
        float l = smoothLeft.Process(filterLeft.Low(static_cast<float>(rng.Signed())));
        float r = smoothRight.Process(filterRight.Low(static_cast<float>(rng.Signed())));
        left[i] = static_cast<float>(l * level * (1.0 + 0.2 * w));
        right[i] = static_cast<float>(r * level * (1.0 - 0.2 * w));
    }
    if (r.loop) {
        CrossfadeLoop(left, songFrames);
        CrossfadeLoop(right, songFrames);
    } else {
        auto rise = static_cast<std::size_t>(kBedRiseSeconds * sr);
        for (std::size_t i = 0; i < rise && i < frames; ++i) {
            float x = static_cast<float>(i) / static_cast<float>(rise);
            left[i] *= x * x;
            right[i] *= x * x;
        }
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        dry.left[i] += left[i];
        dry.right[i] += right[i];
        reverbSend[i] += 0.3f * (left[i] + right[i]);
    }
}

}  // namespace

Pcm RenderSong(const SongRecipe& r, int sampleRate) {
    const double sr = sampleRate;
    const auto songFrames = static_cast<std::size_t>(r.Seconds() * sr + 0.5);
    const std::size_t frames = songFrames + static_cast<std::size_t>(kTailSeconds * sr);
    StereoBuffer dry(frames);
    std::vector<float> reverbSend(frames), echoSend(frames);

    StereoBuffer voice;
    for (const ScoredNote& scored : ComposeSong(r)) {
        const Note& note = scored.note;
        const PartMix& mix = r.mix[PartIndex(scored.part)];
        auto first = static_cast<std::size_t>(note.start * sr + 0.5);
        if (first >= frames) continue;
        RenderNote(note, sr, voice);
        std::size_t count = std::min(voice.left.size(), frames - first);
        float* left = dry.left.data() + first;
        float* right = dry.right.data() + first;
        float* toRoom = reverbSend.data() + first;
        float* toEcho = echoSend.data() + first;
        const float* a = voice.left.data();
        if (voice.right.empty()) {
            Pan pan = Pan::At(note.pan);
            float gl = mix.gain * pan.left, gr = mix.gain * pan.right;
            float room = mix.gain * mix.reverb, echo = mix.gain * mix.echo;
            for (std::size_t i = 0; i < count; ++i) {
                left[i] += a[i] * gl;
                right[i] += a[i] * gr;
                toRoom[i] += a[i] * room;
                toEcho[i] += a[i] * echo;
            }
        } else {
            const float* b = voice.right.data();
            float room = 0.5f * mix.gain * mix.reverb, echo = 0.5f * mix.gain * mix.echo;
            for (std::size_t i = 0; i < count; ++i) {
                left[i] += a[i] * mix.gain;
                right[i] += b[i] * mix.gain;
                toRoom[i] += (a[i] + b[i]) * room;
                toEcho[i] += (a[i] + b[i]) * echo;
            }
        }
    }
    AddOceanBed(r, sr, songFrames, dry, reverbSend);

    Echo echo(r.echoBeats * 60.0 / r.bpm, r.echoFeedback, 2600.0, sr);
    echo.Process(echoSend, dry, reverbSend, 0.4f);
    echoSend = {};
    Reverb room(r.reverb, sr);
    room.Process(reverbSend, dry, r.reverbGain);
    reverbSend = {};

    BlockDc(dry.left, sr);
    BlockDc(dry.right, sr);
    // Water takes the edge off everything: a gentle roll-off of the highest highs.
    for (std::vector<float>* side : {&dry.left, &dry.right}) {
        OnePoleLowPass water(kWaterCutoff, sr);
        for (float& s : *side) s = water.Process(s);
    }
    if (r.loop) {
        WrapTail(dry.left, songFrames);
        WrapTail(dry.right, songFrames);
    } else {
        auto fade = static_cast<std::size_t>(kEndFadeSeconds * sr);
        FadeOut(dry.left, fade);
        FadeOut(dry.right, fade);
    }
    return Finish(dry.left, dry.right, sampleRate, Level{kSongRms, 0});
}

}  // namespace content::synth
